/*
 * Checks HasInvalidChars on UTF-8 names at each edge of the refused ranges: codes 31, 63, 127, 128
 * and 159 are refused, while 32, 160 and 233 are kept. It also covers characters outside the code
 * page or the basic plane, and byte strings that are not UTF-8 and so are read as ANSI.
 */
#include "filelist/invalid_chars.h"

#include <gtest/gtest.h>

#include "engine/utf8_path.h"

namespace brindlewick {
namespace {

// Names are UTF-8, as on a POSIX machine (bytes that are no UTF-8 read as
// ANSI, there as on Windows).
TEST(HasInvalidCharsTest, RefusesControlCodesQuestionMarksAndWhatAnsiCannotHold) {
  // The label only names the case in failure output; folder_name holds the raw bytes of the name.
  const struct {
    const char* name;
    std::string folder_name;
    bool invalid;
  } cases[] = {
      {"plain", "Reports 2021", false},
      {"empty", "", false},
      {"punctuation", "~$#!&'()[]{}", false},
      {"space (32)", " ", false},
      {"unit separator (31)", "a\x1F", true},
      {"tab", "a\tb", true},
      {"question mark (63)", "a?b", true},
      {"DEL (127)", "a\x7F", true},
      {"euro sign (128)", "\xE2\x82\xAC", true},
      {"U+0081, held by the lossless code page (129)", "\xC2\x81", true},
      {"typographic apostrophe (146)", "it\xE2\x80\x99s", true},
      {"Y with diaeresis (159)", "\xC5\xB8", true},
      {"no-break space (160)", "a\xC2\xA0", false},
      {"e acute (233)", "caf\xC3\xA9", false},
      {"outside the code page", "\xE6\x97\xA5\xE6\x9C\xAC", true},
      {"outside the basic plane", "\xF0\x9F\x98\x80", true},
      {"not UTF-8, byte E9 is e acute", "caf\xE9", false},
      {"not UTF-8, byte 9F is code 159", "a\x9F", true},
  };
  // Each expectation carries its label, so one run reports every mismatching case rather than
  // stopping at the first.
  for (const auto& c : cases) {
    EXPECT_EQ(HasInvalidChars(PathOfUtf8(c.folder_name)), c.invalid) << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
