/*
 * Checks WildcardPattern against a table of cases, each holding a label shown on failure, a
 * pattern, a file name and the expected answer. Patterns and names are written in UTF-8 and go
 * through PathOfUtf8, so a multi-byte character such as é stays one character on every platform.
 * The cases cover case folding, question marks, the final ".*" rule and a star that must take more
 * than it first tried.
 */
#include "filelist/wildcard_pattern.h"

#include <gtest/gtest.h>

#include "engine/utf8_path.h"

namespace brindlewick {
namespace {

// In "*a*b" against "xaybzb", the second star first takes nothing, and b matches at "y b". The
// name still has "zb" left, so that star takes one character after another until the last b ends
// both.
TEST(WildcardPatternTest, MatchesStarsAndQuestionMarksWithoutRegardToCase) {
  const struct {
    const char* name;
    const char* pattern;
    const char* file_name;
    bool matches;
  } cases[] = {
      {"*.* takes a name without a dot", "*.*", "README", true},
      {"*.* takes a hidden name", "*.*", ".profile", true},
      {"the same extension", "*.txt", "a.txt", true},
      {"the extension in capitals", "*.txt", "A.TXT", true},
      {"the pattern in capitals", "*.TXT", "notes.Txt", true},
      {"the dot is needed", "*.txt", "atxt", false},
      {"the extension must end the name", "*.txt", "a.txt.bak", false},
      {"the star takes nothing", "*.txt", ".txt", true},
      {"question mark takes one character", "*.t?t", "a.txt", true},
      {"question mark takes exactly one", "*.t?t", "a.tt", false},
      {"question mark takes a UTF-8 character", "?.txt", "\xC3\xA9.txt", true},
      {"star in the extension", "*.c*", "a.csv", true},
      {"Latin-1 letters without regard to case", "*.\xC3\x89t\xC3\xA9", "a.\xC3\xA9T\xC3\x89",
       true},
      {"a final .* takes the name without the dot", "a.*", "a", true},
      {"a final .* needs the rest", "a.*", "ab", false},
      {"an extension typed with its dot", "*..txt", "a..txt", true},
      {"an extension typed with its dot needs two", "*..txt", "a.txt", false},
      {"no wildcard", "data.csv", "DATA.CSV", true},
      {"a star goes back to take more", "*a*b", "xaybzb", true},
      {"a star goes back but the end must match", "*a*b", "xaybzbc", false},
  };
  for (const auto& c : cases) {
    // Matches takes the name in native form, so the UTF-8 name is made a path first.
    EXPECT_EQ(WildcardPattern(PathOfUtf8(c.pattern)).Matches(PathOfUtf8(c.file_name).native()),
              c.matches)
        << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
