/*
 * Tests the POSIX folder system against real files in a temporary folder. The fixture builds one
 * entry of each kind the attribute map tells apart, and one test checks the bits Attributes
 * derives for each. Another test checks that whatever a listing marks as known agrees with LookUp.
 * The remaining tests check listing order and entry types, and recognising the root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/testing/test_files.h"
#include "filelist/folder_system.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// A folder holding one of every kind of entry the attribute map tells
// apart.
class PosixFolderSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"file", "read-only", ".hidden", ".hidden-read-only"}) {
      WriteBytes(folder / name, name);
    }
    // Only the owner's write bit decides kReadOnly, so group write access still leaves this file
    // read-only.
    fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::group_write);
    fs::permissions(folder / ".hidden-read-only", fs::perms::owner_read);
    for (const char* name : {"sub", ".git", "locked"}) fs::create_directory(folder / name);
    // Without owner write the folder is read-only, while owner execute keeps it searchable.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_symlink(folder / "file", folder / "file-link");
    fs::create_directory_symlink(folder / "sub", folder / "folder-link");
    // The target never exists, so this link is listed but cannot be looked up.
    fs::create_symlink(folder / "missing", folder / "dangling-link");
    // The pipe is neither a regular file nor a folder, so its expected attributes are 0.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
  }

  TemporaryFolder folder;
};

TEST_F(PosixFolderSystemTest, DerivesTheAttributeBits) {
  const struct {
    const char* name;
    fs::path path;
    FileAttributes attributes;
  } cases[] = {
      {"regular file", folder / "file", kArchive},
      {"file only others may write", folder / "read-only", kArchive | kReadOnly},
      {"hidden file", folder / ".hidden", kHidden | kArchive},
      {"hidden read-only file", folder / ".hidden-read-only", kHidden | kArchive | kReadOnly},
      {"folder", folder / "sub", kDirectory},
      {"folder with a final separator", folder / "sub/", kDirectory},
      {"hidden folder", folder / ".git", kDirectory | kHidden},
      {"read-only folder", folder / "locked", kDirectory | kReadOnly},
      {"link to a file", folder / "file-link", kArchive | kReparsePoint},
      {"link to a folder", folder / "folder-link", kDirectory | kReparsePoint},
      {"link to a folder with a final separator", folder / "folder-link/",
       kDirectory | kReparsePoint},
      {"pipe", folder / "pipe", 0},
      {"the current folder is not hidden", folder / "sub/.", kDirectory},
      {"file-system root", "/", kDirectory},
  };
  for (const auto& c : cases) {
    std::error_code error;
    EXPECT_EQ(DefaultFolderSystem().Attributes(c.path, error), c.attributes) << c.name;
    EXPECT_FALSE(error) << c.name << ": " << error.message();
  }
}

TEST_F(PosixFolderSystemTest, WhatTheListingTellsIsWhatLookingUpFinds) {
  std::error_code error;
  const std::unique_ptr<OpenFolder> open = DefaultFolderSystem().Open(folder.path(), error);
  ASSERT_TRUE(open) << error.message();
  const std::vector<FolderEntry> entries = open->ReadEntries(error);
  ASSERT_FALSE(error) << error.message();
  // Eleven: four files, three folders, three links and the pipe.
  ASSERT_EQ(entries.size(), 11u);
  std::size_t told_without_looking_up = 0;
  for (const FolderEntry& entry : entries) {
    if (entry.IsListedAsFolder() || entry.IsListedAsNonFolder()) ++told_without_looking_up;
    std::error_code look_up_error;
    const std::optional<FileAttributes> looked_up = open->LookUp(entry, look_up_error);
    // A reachable entry must be found, and the bits the listing marks known must equal what LookUp
    // finds; the dangling link is found by neither.
    if (entry.reachable) {
      EXPECT_TRUE(looked_up) << entry.name;
    }
    if (looked_up) {
      EXPECT_EQ(*looked_up & entry.known, entry.attributes & entry.known) << entry.name;
    }
  }
  // All but the three links.
  EXPECT_EQ(told_without_looking_up, 8u);
}

// Spells an entry's type for the listing string compared below.
const char* TypeName(FolderEntry::Type type) {
  switch (type) {
    case FolderEntry::Type::Folder:
      return "folder";
    case FolderEntry::Type::Link:
      return "link";
    case FolderEntry::Type::Other:
      break;
  }
  return "other";
}

TEST(PosixFolderListingTest, ListsNamesInByteOrderWithTheirTypes) {
  TemporaryFolder folder;
  for (const char* name : {"b", "B", ".a", "a"}) WriteBytes(folder / name, name);
  fs::create_directory(folder / "A");
  fs::create_directory_symlink(folder / "A", folder / "c");

  std::error_code error;
  const std::unique_ptr<OpenFolder> open = DefaultFolderSystem().Open(folder.path(), error);
  ASSERT_TRUE(open) << error.message();
  std::string listed;
  for (const FolderEntry& entry : open->ReadEntries(error)) {
    listed += entry.name + " " + TypeName(entry.type) + ", ";
  }
  EXPECT_FALSE(error);
  // Byte order puts ".a" first and capitals before lower case; "c" stays a link although it leads
  // to a folder.
  EXPECT_EQ(listed, ".a other, A folder, B other, a other, b other, c link, ");
}

TEST(PosixRootFolderTest, KnowsTheRootFolder) {
  TemporaryFolder folder;
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder("/"));
  // Extra separators and ".." still resolve to the root, since the check compares device and
  // inode.
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder("//"));
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder("/.."));
  EXPECT_FALSE(DefaultFolderSystem().IsRootFolder(folder.path()));
  // A path that cannot be resolved is reported as not the root rather than failing.
  EXPECT_FALSE(DefaultFolderSystem().IsRootFolder(folder / "missing"));
}

}  // namespace
}  // namespace brindlewick
