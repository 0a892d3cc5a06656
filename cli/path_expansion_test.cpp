#include "cli/path_expansion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_files.h"

namespace brindlewick {
namespace {

using testing::ElementsAre;

class ExpandPathsTest : public testing::Test {
 protected:
  // Creates the files, and their folders, under the root.
  void Create(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::filesystem::create_directories((root_ / name).parent_path());
      WriteBytes(root_ / name, name);
    }
  }

  // The expansion, as paths relative to the root.
  std::vector<std::string> Expand(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : ExpandPaths(paths)) {
      names.push_back(file.lexically_relative(root_.path()).string());
    }
    return names;
  }

  TemporaryFolder root_;
};

TEST_F(ExpandPathsTest, TakesAFolderLevelByLevelWithEachFolderSortedByName) {
  Create({"in/z/y.txt", "in/b.log", "in/m/deep/e.csv", "in/a.csv", "in/m/d.csv", "in/z/c.csv"});
  std::filesystem::create_directory(root_ / "in/empty");

  EXPECT_THAT(Expand({root_ / "in"}), ElementsAre("in/a.csv", "in/b.log", "in/m/d.csv",
                                                  "in/z/c.csv", "in/z/y.txt", "in/m/deep/e.csv"));
}

TEST_F(ExpandPathsTest, KeepsOtherPathsAsGivenInTheirPlace) {
  Create({"in/a.csv", "b.csv"});

  EXPECT_THAT(Expand({root_ / "missing.csv", root_ / "in", root_ / "b.csv", root_ / "in/a.csv"}),
              ElementsAre("missing.csv", "in/a.csv", "b.csv", "in/a.csv"));
}

TEST_F(ExpandPathsTest, TakesLinksToFilesButDoesNotFollowLinksToFolders) {
  Create({"in/a.csv", "elsewhere/b.csv"});
  std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "in/folder-link");
  std::filesystem::create_symlink(root_ / "elsewhere/b.csv", root_ / "in/file-link.csv");
  std::filesystem::create_symlink(root_ / "gone.csv", root_ / "in/broken-link.csv");

  EXPECT_THAT(Expand({root_ / "in"}), ElementsAre("in/a.csv", "in/file-link.csv"));
}

}  // namespace
}  // namespace brindlewick
