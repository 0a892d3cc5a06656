/*
 * Runs ListFolderFiles and CanOpenFile on a real temporary folder holding plain and hidden files,
 * a file with no extension, a pipe, links to a file, to a folder and to nothing, and sub-folders.
 * The expected listings are in byte order of the names, and they match patterns without regard to
 * case.
 */
#include "filelist/folder_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A folder holding files, hidden ones, a pipe, links and sub-folders.
class FolderFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.txt", ".hidden.txt", "B.TXT", "c.csv", "noext"}) {
      WriteBytes(folder_ / name, name);
    }
    // sub.txt matches "*.txt" by name, so leaving it out shows that folders are refused by kind.
    fs::create_directory(folder_ / "sub.txt");
    fs::create_directory(folder_ / "sub");
    WriteBytes(folder_ / "sub/inner.txt", "x");
    // folder-link.txt also matches "*.txt" but leads to a folder, and dangling.txt leads nowhere;
    // neither may be listed.
    fs::create_directory_symlink(folder_ / "sub", folder_ / "folder-link.txt");
    fs::create_symlink(folder_ / "a.txt", folder_ / "file-link.txt");
    fs::create_symlink(folder_ / "missing", folder_ / "dangling.txt");
    // The pipe has no writer; the pipe case below expects CanOpenFile to return anyway.
    ASSERT_EQ(mkfifo((folder_ / "pipe.txt").c_str(), 0644), 0);
  }

  std::vector<std::string> List(const char* pattern) {
    std::vector<std::string> names;
    for (const fs::path& name : ListFolderFiles(folder_.path(), pattern)) {
      names.push_back(name.string());
    }
    return names;
  }

  TemporaryFolder folder_;
};

TEST_F(FolderFilesTest, ListsMatchingFilesHiddenOnesIncludedSubFoldersLeftOut) {
  // "?.*" takes exactly one character before the dot, so only the three short names match, while
  // "*.*" also takes "noext", a name with no dot.
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.txt", {".hidden.txt", "B.TXT", "a.txt", "file-link.txt", "pipe.txt"}},
      {"*.*", {".hidden.txt", "B.TXT", "a.txt", "c.csv", "file-link.txt", "noext", "pipe.txt"}},
      {"?.*", {"B.TXT", "a.txt", "c.csv"}},
      {"*.doc", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(List(c.pattern), ElementsAreArray(c.names)) << c.pattern;
  }
}

TEST_F(FolderFilesTest, GivesNothingForAFolderWithoutFiles) {
  // sub.txt holds nothing and sub holds only inner.txt, which "*.csv" does not match; both give an
  // empty list, not an exception.
  EXPECT_THAT(ListFolderFiles(folder_ / "sub.txt", "*.*"), IsEmpty());
  EXPECT_THAT(ListFolderFiles(folder_ / "sub", "*.csv"), IsEmpty());
}

TEST_F(FolderFilesTest, ThrowsWhenTheFolderCannotBeListed) {
  // Both paths fail to open as folders; the exception keeps the system's error code and the folder
  // exactly as it was passed.
  const struct {
    const char* name;
    fs::path folder;
    std::errc error;
  } cases[] = {
      {"missing folder", folder_ / "missing", std::errc::no_such_file_or_directory},
      {"a file", folder_ / "a.txt", std::errc::not_a_directory},
  };
  for (const auto& c : cases) {
    try {
      ListFolderFiles(c.folder, "*.*");
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const fs::filesystem_error& error) {
      EXPECT_EQ(error.code(), c.error) << c.name;
      EXPECT_EQ(error.path1(), c.folder) << c.name;
    }
  }
}

TEST_F(FolderFilesTest, CanOpenFileTakesWhatIsNoFolder) {
  // With every permission removed from c.csv, the "file without any permission" case shows that
  // CanOpenFile needs no access to the file.
  fs::permissions(folder_ / "c.csv", fs::perms::none);
  const struct {
    const char* name;
    fs::path path;
    bool opens;
  } cases[] = {
      {"regular file", folder_ / "a.txt", true},
      {"file without any permission", folder_ / "c.csv", true},
      {"pipe, without waiting for a writer", folder_ / "pipe.txt", true},
      {"device", "/dev/null", true},
      {"link to a file", folder_ / "file-link.txt", true},
      {"folder", folder_ / "sub", false},
      {"folder with a final separator", folder_ / "sub/", false},
      {"link to a folder", folder_ / "folder-link.txt", false},
      {"link that leads nowhere", folder_ / "dangling.txt", false},
      {"missing path", folder_ / "missing.txt", false},
      {"file with a final separator", folder_ / "a.txt/", false},
      {"empty path", "", false},
      {"path holding a NUL", fs::path(folder_.path().string() + std::string("/a.txt\0x", 8)),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanOpenFile(c.path), c.opens) << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
