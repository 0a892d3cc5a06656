/*
 * Checks FileList's 1-based indexes, its duplicate paths and how the selected index follows
 * exchanges and removals. It also checks that any index outside 1 to Count() throws
 * std::out_of_range and leaves the list as it was.
 */
#include "filelist/file_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "filelist/testing/listed_paths.h"

namespace brindlewick {
namespace {

TEST(FileListTest, KeepsPathsInOrderWithDuplicatesAndOneBasedIndexes) {
  FileList list;
  list.AppendPath(QStringLiteral("/a/x.csv"));
  list.AppendPaths({QStringLiteral("/a/y.csv"), QStringLiteral("/a/x.csv")});
  EXPECT_EQ(ListedPaths(list), QStringList({"/a/x.csv", "/a/y.csv", "/a/x.csv"}));
  EXPECT_EQ(list.SelectedIndex(), 0);

  list.Select(3);
  // Exchanging paths leaves the selection on row 3, and removing row 1 moves it up: [x,y,x]
  // becomes [y,x,x], then [x,x] with row 2 selected.
  list.ExchangePaths(1, 2);
  list.RemoveAt(1);
  EXPECT_EQ(ListedPaths(list), QStringList({"/a/x.csv", "/a/x.csv"}));
  EXPECT_EQ(list.SelectedIndex(), 2);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.SelectedIndex(), 0);
}

TEST(FileListTest, AnIndexOutsideTheListIsAFailureThatChangesNothing) {
  FileList list;
  list.AppendPath(QStringLiteral("/a/x.csv"));
  EXPECT_THROW(list.PathAt(0), std::out_of_range);
  EXPECT_THROW(list.PathAt(2), std::out_of_range);
  EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
  EXPECT_THROW(list.ExchangePaths(1, 2), std::out_of_range);
  EXPECT_EQ(ListedPaths(list), QStringList({"/a/x.csv"}));
}

}  // namespace
}  // namespace brindlewick
