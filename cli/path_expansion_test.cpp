/*
 * Tests ExpandPaths on a real temporary folder, and on an in-memory folder system that refuses
 * chosen listings and look-ups. The fixture writes files, expands with the default folder system,
 * and gives results relative to the root. Each skip is recorded as "path: reason" so it can be
 * compared as a string.
 */
#include "cli/path_expansion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_files.h"
#include "filelist/testing/memory_folder_system.h"

namespace brindlewick {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ExpandPathsTest : public testing::Test {
 protected:
  // Creates the files, and their folders, under the root.
  void Create(std::initializer_list<const char*> names) {
    // Parent folders are made as needed, and each file holds its own name.
    for (const char* name : names) {
      std::filesystem::create_directories((root_ / name).parent_path());
      WriteBytes(root_ / name, name);
    }
  }

  // The expansion, as paths relative to the root.
  std::vector<std::string> Expand(const std::vector<std::filesystem::path>& paths,
                                  const std::optional<std::filesystem::path>& extension = {}) {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : ExpandPaths(paths, extension, RecordSkipped())) {
      // Relative names with forward slashes keep the expectations the same on every platform.
      names.push_back(file.lexically_relative(root_.path()).generic_string());
    }
    return names;
  }

  SkippedPath RecordSkipped() {
    return [this](const std::filesystem::path& path, const std::string& reason) {
      skipped_.push_back(path.generic_string() + ": " + reason);
    };
  }

  TemporaryFolder root_;
  std::vector<std::string> skipped_;
};

TEST_F(ExpandPathsTest, TakesAFolderLevelByLevelWithEachFolderSortedByName) {
  Create({"in/z/y.txt", "in/b.log", "in/m/deep/e.csv", "in/a.csv", "in/m/d.csv", "in/z/c.csv"});
  std::filesystem::create_directory(root_ / "in/empty");

  // First come the files of in, sorted by name (a.csv, b.log). Then come those of its subfolders m
  // and z, then the next level, m/deep. The empty folder adds nothing.
  EXPECT_THAT(Expand({root_ / "in"}), ElementsAre("in/a.csv", "in/b.log", "in/m/d.csv",
                                                  "in/z/c.csv", "in/z/y.txt", "in/m/deep/e.csv"));
  EXPECT_THAT(skipped_, IsEmpty());
}

TEST_F(ExpandPathsTest, KeepsOtherPathsAsGivenInTheirPlace) {
  Create({"in/a.csv", "~b.csv", ".c.csv"});

  // Missing, "~" and hidden names are kept when given directly, since the filters apply only
  // inside scanned folders. in/a.csv appears twice: once from the folder, once given.
  EXPECT_THAT(Expand({root_ / "missing.csv", root_ / "in", root_ / "~b.csv", root_ / ".c.csv",
                      root_ / "in/a.csv"}),
              ElementsAre("missing.csv", "in/a.csv", "~b.csv", ".c.csv", "in/a.csv"));
}

TEST_F(ExpandPathsTest, TakesLinksToFilesButDoesNotFollowLinksToFolders) {
  Create({"in/a.csv", "elsewhere/b.csv"});
  std::error_code refused;
  std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "in/folder-link", refused);
  if (refused) GTEST_SKIP() << "this system makes no symbolic links: " << refused.message();
  std::filesystem::create_symlink(root_ / "elsewhere/b.csv", root_ / "in/file-link.csv");
  std::filesystem::create_symlink(root_ / "gone.csv", root_ / "in/broken-link.csv");

  // Inside a scanned folder, a link to a file is taken, while a folder link and a broken link are
  // silently left out. A folder link given directly is followed.
  EXPECT_THAT(Expand({root_ / "in"}), ElementsAre("in/a.csv", "in/file-link.csv"));
  EXPECT_THAT(Expand({root_ / "in/folder-link"}), ElementsAre("in/folder-link/b.csv"));
  EXPECT_THAT(skipped_, IsEmpty());
}

TEST_F(ExpandPathsTest, WithAnExtensionTakesTheFilesOfThatExtension) {
  Create({"in/a.txt", "in/b.TXT", "in/c.csv", "in/sub/d.txt", "e.csv"});

  // The extension matches whatever its case (b.TXT) and reaches subfolders. A file given directly
  // is kept whatever its extension.
  EXPECT_THAT(Expand({root_ / "in", root_ / "e.csv"}, "txt"),
              ElementsAre("in/a.txt", "in/b.TXT", "in/sub/d.txt", "e.csv"));
}

TEST_F(ExpandPathsTest, TellsWhatCouldNotBeTakenAndGoesOn) {
  MemoryFolderSystem folders;
  folders.AddFile("/in/a.csv");
  folders.AddFile("/in/locked/b.csv");
  folders.AddFile("/in/unreachable.csv");
  folders.AddFile("/in/z.csv");
  folders.RefuseListing("/in/locked", std::errc::permission_denied);
  folders.RefuseLookUp("/in/unreachable.csv", std::errc::permission_denied);

  const std::vector<std::filesystem::path> files =
      ExpandPaths(std::vector<std::filesystem::path>{"/in"}, {}, RecordSkipped(), folders);

  EXPECT_THAT(files, ElementsAre("/in/a.csv", "/in/z.csv"));
  // b.csv is never found because its folder cannot be listed, and both refusals are told in scan
  // order.
  EXPECT_THAT(skipped_, ElementsAre("/in/unreachable.csv: permission to reach the file is denied",
                                    "/in/locked: permission to list the folder is denied"));
}

}  // namespace
}  // namespace brindlewick
