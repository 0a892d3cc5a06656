/*
 * Runs against the machine's own folder system through DefaultFolderSystem, in a temporary folder.
 * The fixture fills the folder with plain, read-only, hidden and system files, a file whose name
 * goes beyond the ANSI code page, and two folders, and then sets their attribute bits, so the
 * tests can compare Attributes and listings with known bits. Separate tests check the errors that
 * Open reports for a missing path and for a file, and what IsRootFolder and PathLengthLimit
 * answer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "engine/testing/test_files.h"
#include "filelist/folder_system.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// A folder holding one of every kind of entry whose attribute bits the
// folder walk tells apart, and a name beyond the ANSI code page.
class WindowsFolderSystemTest : public testing::Test {
 protected:
  // Each file's bytes are its own name. Attributes are set only after every entry exists.
  void SetUp() override {
    for (const char* name : {"file", "read-only", "hidden", "system"})
      WriteBytes(folder / name, name);
    // The name is a wide literal joined to path(), so it never goes through a narrow string.
    WriteBytes(folder.path() / L"\u03A9mega \u65E5\u672C.txt", "omega");
    for (const char* name : {"sub", "hidden-system"}) fs::create_directory(folder / name);
    // The archive bit is set again beside each special bit, since the cases expect kArchive on
    // every file, as a newly written file shows it.
    SetAttributes("read-only", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    SetAttributes("hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    SetAttributes("system", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    SetAttributes("hidden-system",
                  FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  }

  // Windows refuses to delete a read-only file. TearDown runs before the folder member is
  // destroyed, so the bit is cleared in time.
  void TearDown() override { SetAttributes("read-only", FILE_ATTRIBUTE_ARCHIVE); }

  // ASSERT_TRUE leaves only this helper on failure. The streamed name tells which entry failed.
  void SetAttributes(const char* name, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW((folder / name).c_str(), attributes)) << name;
  }

  TemporaryFolder folder;
};

// The final-separator cases join the path by hand, because operator/ would not keep a trailing
// backslash or slash.
TEST_F(WindowsFolderSystemTest, GivesTheFileSystemsOwnBits) {
  const struct {
    const char* name;
    fs::path path;
    FileAttributes attributes;
  } cases[] = {
      {"file", folder / "file", kArchive},
      {"read-only file", folder / "read-only", kArchive | kReadOnly},
      {"hidden file", folder / "hidden", kArchive | kHidden},
      {"system file", folder / "system", kArchive | kSystem},
      {"name beyond ANSI", folder.path() / L"\u03A9mega \u65E5\u672C.txt", kArchive},
      {"folder", folder / "sub", kDirectory},
      {"folder with a final backslash", folder.path().native() + L"\\sub\\", kDirectory},
      {"folder with a final slash", folder.path().native() + L"/sub/", kDirectory},
      {"hidden system folder", folder / "hidden-system", kDirectory | kHidden | kSystem},
  };
  for (const auto& c : cases) {
    std::error_code error;
    // The whole bit set must be equal, not only the bit a case names.
    EXPECT_EQ(DefaultFolderSystem().Attributes(c.path, error), c.attributes) << c.name;
    EXPECT_FALSE(error) << c.name << ": " << error.message();
  }
  std::error_code error;
  EXPECT_FALSE(DefaultFolderSystem().Attributes(folder / "missing", error));
  // The Windows error compares equal to the portable std::errc value.
  EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
}

TEST_F(WindowsFolderSystemTest, ListsEveryNameWithWhatLookingUpFinds) {
  std::error_code error;
  const std::unique_ptr<OpenFolder> open = DefaultFolderSystem().Open(folder.path(), error);
  ASSERT_TRUE(open) << error.message();
  std::vector<std::wstring> names;
  for (const FolderEntry& entry : open->ReadEntries(error)) {
    names.push_back(entry.name);
    // The listing alone must settle whether each entry is a folder.
    EXPECT_TRUE(entry.IsListedAsFolder() || entry.IsListedAsNonFolder());
    EXPECT_EQ(entry.type == FolderEntry::Type::Folder, entry.IsListedAsFolder());
    std::error_code look_up_error;
    // A listed entry's attributes must be what looking it up gives.
    EXPECT_EQ(open->LookUp(entry, look_up_error), entry.attributes);
  }
  EXPECT_FALSE(error) << error.message();
  // The listing comes in the file system's own order. The expected list holds no "." or "..".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"file", L"hidden", L"hidden-system", L"read-only",
                                              L"sub", L"system", L"\u03A9mega \u65E5\u672C.txt"}));
}

TEST(WindowsFolderSystemFailures, SayWhyAFolderCannotBeListed) {
  TemporaryFolder folder;
  WriteBytes(folder / "file", "x");
  const struct {
    const char* name;
    fs::path path;
    std::errc error;
  } cases[] = {
      {"missing folder", folder / "missing", std::errc::no_such_file_or_directory},
      {"file", folder / "file", std::errc::not_a_directory},
  };
  for (const auto& c : cases) {
    std::error_code error;
    EXPECT_FALSE(DefaultFolderSystem().Open(c.path, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name << ": " << error.message();
  }
}

// The drive from root_name, such as "C:", counts as a root with either separator.
TEST(WindowsRootFolderTest, KnowsTheRootOfADrive) {
  TemporaryFolder folder;
  const std::wstring drive = folder.path().root_name().native();
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder(drive + L"\\"));
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder(drive + L"/"));
  std::wstring far_above = folder.path().native();
  // Twenty ".." steps climb past the top, and resolving the path stops at the drive's root.
  for (int level = 0; level < 20; ++level) far_above += L"\\..";  // no higher than the root
  EXPECT_TRUE(DefaultFolderSystem().IsRootFolder(far_above));
  EXPECT_FALSE(DefaultFolderSystem().IsRootFolder(folder.path()));
  // A missing path below the drive is not a root either.
  EXPECT_FALSE(DefaultFolderSystem().IsRootFolder(folder / "missing"));
  EXPECT_EQ(DefaultFolderSystem().PathLengthLimit(), std::optional<std::size_t>(MAX_PATH));
}

}  // namespace
}  // namespace brindlewick
