/*
 * Checks CollapseBackslashes against a table of rows written with "/". Each row is converted to
 * the platform's separator before the call and before the comparison. The expected leading run
 * depends on the platform. A POSIX-only test also checks that a backslash counts as an ordinary
 * name character there.
 */
#include "filelist/collapse_backslashes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

// Rows write the separator as "/"; NativeSeparators gives the platform's.
#ifdef _WIN32
const std::string kLeadingRun = "//";  // a network share
#else
// The leading run the header promises on each platform: two separators on Windows and one on
// POSIX, whatever the input's run length.
const std::string kLeadingRun = "/";  // the root of an absolute path
#endif

// A worked row: five separators collapse pair 1-2 to one and pair 3-4 to one, and the fifth is
// kept, giving three.
TEST(CollapseBackslashesTest, MakesDoubledSeparatorsSingle) {
  const struct {
    const char* name;
    std::string path;
    std::string collapsed;
  } cases[] = {
      {"drive path with doubled separators", "C://dir//file.txt", "C:/dir/file.txt"},
      {"single separators stay", "dir/sub/file.txt", "dir/sub/file.txt"},
      {"three in a row become two", "dir///file", "dir//file"},
      {"four in a row become two", "dir////file", "dir//file"},
      {"five in a row become three", "dir/////file", "dir///file"},
      {"a final pair becomes one", "dir//", "dir/"},
      {"a file in a root folder scanned with an added separator", "//file.txt",
       kLeadingRun + "file.txt"},
      {"one leading separator", "/dir/file", kLeadingRun + "dir/file"},
      {"two leading separators", "//dir/file", kLeadingRun + "dir/file"},
      {"three leading separators", "///dir/file", kLeadingRun + "dir/file"},
      {"a leading run, then a pair inside", "///dir//file", kLeadingRun + "dir/file"},
      {"one separator alone", "/", kLeadingRun},
      {"separators alone", "////", kLeadingRun},
      {"empty", "", ""},
  };
  // The result is compared as a path, and a failing row is labelled with its name.
  for (const auto& c : cases) {
    EXPECT_EQ(CollapseBackslashes(NativeSeparators(c.path)),
              std::filesystem::path(NativeSeparators(c.collapsed)))
        << c.name;
  }
}

#ifndef _WIN32
// The literals hold two backslashes each, which survive untouched because only "/" counts as a
// separator on POSIX.
TEST(CollapseBackslashesTest, LeavesBackslashesInPosixNamesAlone) {
  EXPECT_EQ(CollapseBackslashes("a\\\\b//c\\\\"), "a\\\\b/c\\\\");
  EXPECT_EQ(CollapseBackslashes("\\\\server\\share"), "\\\\server\\share");
}
#endif

}  // namespace
}  // namespace brindlewick
