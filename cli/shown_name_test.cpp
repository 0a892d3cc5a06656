/*
 * Checks ShownName against a table of paths and expected shown forms. The table covers names left
 * as they are, single control characters, runs of named escapes, DEL, a two-byte C1 code, a byte
 * that is not UTF-8 (POSIX only), and a quote beside an escape.
 */
#include "cli/shown_name.h"

#include <gtest/gtest.h>

#include "engine/utf8_path.h"

namespace brindlewick {
namespace {

// The quoted rows are what `ls --quoting-style=shell-escape` prints.
TEST(ShownNameTest, QuotesNamesWithControlCharactersAsLsDoes) {
  // Paths are written as UTF-8 strings and turned into paths by PathOfUtf8 before the call.
  const struct {
    const char* name;
    std::string path;
    std::string shown;
  } cases[] = {
      {"plain", "dir/a.csv", "dir/a.csv"},
      {"spaces and quotes need no quoting", "my 'notes'.txt", "my 'notes'.txt"},
      {"UTF-8", "caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
      {"newline", "a\nb", "'a'$'\\n''b'"},
      {"escape sequence first", "\x1B[31mred", "''$'\\033''[31mred'"},
      {"tab", "tab\there", "'tab'$'\\t''here'"},
      {"control character last", "caf\xC3\xA9\n", "'caf\xC3\xA9'$'\\n'"},
      {"named escapes in one run", "\a\b\f\r\v", "''$'\\a\\b\\f\\r\\v'"},
      {"DEL", "\x7F", "''$'\\177'"},
      {"C1 control character", "c1\xC2\x9Bx", "'c1'$'\\302\\233''x'"},
#ifndef _WIN32  // only POSIX names are bytes, which need not be UTF-8
      {"byte that is not UTF-8", "bad\xFF", "'bad'$'\\377'"},
#endif
      {"single quote beside a control character", "it's\n", "'it'\\''s'$'\\n'"},
  };
  // The row's name goes into each failure message, so a mismatch names its case.
  for (const auto& c : cases) {
    EXPECT_EQ(ShownName(PathOfUtf8(c.path)), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
