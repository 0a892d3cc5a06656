/*
 * Drives the real main window through QTest to check what the user does to the file list directly.
 * It covers Alt+arrow moves, focus selecting a row, removal, keeping the current row in view, drag
 * reordering with edge scrolling, and the drag pointer. Every row number is 1-based, as FileList
 * counts them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <vector>

#include "app/testing/main_window_fixture.h"
#include "filelist/testing/listed_paths.h"

namespace brindlewick {
namespace {

class ListHandlersTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ShowWindow();
    view_ = Find<QTreeView>("ListView1");
  }

  FileList& Files() { return window_->Files(); }
  QWidget* Viewport() { return view_->viewport(); }
  // index(index - 1) turns the list's 1-based row into the model's 0-based row.
  QPoint RowCentre(int index) { return view_->visualRect(Files().index(index - 1)).center(); }

  // A double-click as the platform sends it: a click, then the second
  // press as a double-click.
  void DoubleClick(const QPoint& position) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, position);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, position);
  }

  bool InView(int index) {
    // A row counts as seen only when its whole rectangle lies inside the viewport.
    return Viewport()->rect().contains(view_->visualRect(Files().index(index - 1)));
  }

  // Presses the button on a row and moves, button held, over each row given.
  void Drag(int from, std::initializer_list<int> over) {
    // The button is left held, and each test releases it where the next step needs drag_active_
    // cleared.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, RowCentre(from));
    for (int row : over) QTest::mouseMove(Viewport(), RowCentre(row));
  }

  QTreeView* view_ = nullptr;
};

TEST_F(ListHandlersTest, AltUpAndAltDownMoveTheSelectedPathBusyOrNot) {
  Files().AppendPaths({"/a", "/b", "/c"});
  view_->setFocus();
  const struct {
    int selected;
    Qt::Key key;
    QStringList paths;
    int selected_after;
  } moves[] = {
      {1, Qt::Key_Down, {"/b", "/a", "/c"}, 2}, {2, Qt::Key_Down, {"/b", "/c", "/a"}, 3},
      {3, Qt::Key_Down, {"/b", "/c", "/a"}, 3}, {3, Qt::Key_Up, {"/b", "/a", "/c"}, 2},
      {1, Qt::Key_Up, {"/b", "/a", "/c"}, 1},
  };
  // Each move starts from the last one's result: /a goes down to row 3, stays at the bottom, comes
  // up to row 2, and Alt+Up on row 1 changes nothing.
  for (const auto& move : moves) {
    Files().Select(move.selected);
    QTest::keyClick(view_, move.key, Qt::AltModifier);
    EXPECT_EQ(ListedPaths(Files()), move.paths) << move.selected;
    EXPECT_EQ(Files().SelectedIndex(), move.selected_after) << move.selected;
  }
  // Busy does not block the move: from /b,/a,/c, Alt+Up on row 2 gives /a,/b,/c.
  window_->Pointer().SetShape(PointerShape::Busy);
  Files().Select(2);
  QTest::keyClick(view_, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a", "/b", "/c"}));
  Files().Clear();
  // An empty list must take the key without any box being shown.
  QTest::keyClick(view_, Qt::Key_Down, Qt::AltModifier);  // nothing to move
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(ListHandlersTest, TheKeyboardFocusSelectsTheRowThatHasIt) {
  QWidget* next = Find<QWidget>("PushButton4");
  const struct {
    const char* how;
    std::function<void()> focus;
    int selected;
  } cases[] = {
      {"Tab, no row current", [&] { view_->setFocus(Qt::TabFocusReason); }, 1},
      {"Shift+Tab, row 3 current",
       [&] {
         // NoUpdate makes row 3 current without selecting it, so only the focus arriving by
         // Backtab selects it.
         Files().Selection()->setCurrentIndex(Files().index(2), QItemSelectionModel::NoUpdate);
         QTest::keyClick(next, Qt::Key_Backtab);
       },
       3},
      {"a click", [&] { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowCentre(2)); }, 2},
  };
  for (const auto& c : cases) {
    Files().Clear();
    Files().AppendPaths({"/a", "/b", "/c"});
    next->setFocus();
    c.focus();
    EXPECT_EQ(QApplication::focusWidget(), view_) << c.how;
    EXPECT_EQ(Files().SelectedIndex(), c.selected) << c.how;
  }
  Files().Select(2);  // a row already selected stays so
  next->setFocus();
  view_->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Files().SelectedIndex(), 2);

  // After Delete, the row that the focus moved to.
  QTest::keyClick(view_, Qt::Key_Delete);
  // Deleting /b from /a,/b,/c leaves row 1, /a, selected, so the second Delete removes /a.
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a", "/c"}));
  EXPECT_EQ(Files().SelectedIndex(), 1);
  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/c"}));
  EXPECT_EQ(Files().SelectedIndex(), 1);
}

TEST_F(ListHandlersTest, DoubleClickAndDeleteRemoveTheSelectedItemUnlessBusy) {
  Files().AppendPaths({"/a", "/b", "/c", "/d"});
  Files().Select(2);
  view_->setFocus();

  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a", "/c", "/d"}));

  Files().Select(3);
  // A point near the viewport's bottom-left, below the three remaining rows.
  const QPoint empty_area(5, Viewport()->height() - 3);
  // The filter swallows the press there, so row 3 stays selected and the double-click removes /d.
  DoubleClick(empty_area);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a", "/c"}));

  // Row 2 is /c; the press selects it and the double-click removes it.
  DoubleClick(RowCentre(2));
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a"}));

  Files().AppendPath("/c");
  window_->Pointer().SetShape(PointerShape::Busy);
  Files().Select(1);
  // While the pointer is Busy, neither Delete, a double-click nor PushButton7, which clears the
  // list, changes anything.
  QTest::keyClick(view_, Qt::Key_Delete);
  DoubleClick(empty_area);
  QTest::mouseClick(Find<QPushButton>("PushButton7"), Qt::LeftButton);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/a", "/c"}));

  window_->Pointer().SetShape(PointerShape::Default);
  QTest::mouseClick(Find<QPushButton>("PushButton7"), Qt::LeftButton);
  EXPECT_EQ(Files().Count(), 0);
  QTest::keyClick(view_, Qt::Key_Delete);  // nothing left to remove
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(ListHandlersTest, TheCurrentItemStaysInViewAndDeleteRemovesWhatIsSeen) {
  for (int i = 1; i <= 12; ++i) Files().AppendPath(QStringLiteral("/file%1").arg(i));
  ASSERT_FALSE(InView(12));
  const struct {
    const char* name;
    std::vector<Qt::Key> keys;
    int current;  // 0: any row below the clicked one
  } cases[] = {
      {"End", {Qt::Key_End}, 12},
      {"Home after End", {Qt::Key_End, Qt::Key_Home}, 1},
      {"Page Down", {Qt::Key_PageDown, Qt::Key_PageDown}, 0},
      {"Down past the last row seen", std::vector<Qt::Key>(9, Qt::Key_Down), 11},
  };
  for (const auto& c : cases) {
    view_->scrollToTop();
    // mouseClick also releases the button, which clears drag_active_, so the keys that follow
    // scroll the current row into view.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowCentre(2));
    for (Qt::Key key : c.keys) QTest::keyClick(view_, key);
    const int current = Files().SelectedIndex();
    if (c.current != 0) {
      EXPECT_EQ(current, c.current) << c.name;
    } else {
      // Where two Page Downs land depends on how many rows fit, so only a row below row 2 is
      // required.
      EXPECT_GT(current, 2) << c.name;
    }
    EXPECT_TRUE(InView(current)) << c.name;
  }

  QTest::keyClick(view_, Qt::Key_End);
  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(Files().Count(), 11);
  EXPECT_EQ(ListedPaths(Files()).last(), QStringLiteral("/file11"));
  Files().Select(1);  // a move by the program
  EXPECT_TRUE(InView(1));
}

TEST_F(ListHandlersTest, DraggingCarriesTheClickedPathOneExchangeAtATime) {
  Files().AppendPaths({"/a", "/b", "/a", "/c"});

  // Over row 2, /a and /b swap. Over row 3 both rows hold /a, so nothing moves and the dragged
  // item stays at row 2. Over row 4 it swaps with /c.
  Drag(1, {2, 3, 4});
  // Over row 3 the dragged "/a" met its duplicate: nothing moved there.
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/b", "/c", "/a", "/a"}));
  EXPECT_EQ(Files().SelectedIndex(), 4);

  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, RowCentre(4));
  QTest::mouseMove(Viewport(), RowCentre(1));  // no button held: no exchange
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/b", "/c", "/a", "/a"}));

  // Pressing row 2, now /c, and moving over row 1 swaps /c with /b.
  Drag(2, {1});  // to the first row
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/c", "/b", "/a", "/a"}));
  EXPECT_EQ(Files().SelectedIndex(), 1);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, RowCentre(1));
}

TEST_F(ListHandlersTest, AnExchangeNearAnEdgeRevealsTheNextRow) {
  for (int i = 1; i <= 40; ++i) Files().AppendPath(QStringLiteral("/file%1").arg(i));
  QScrollBar* scroll = view_->verticalScrollBar();
  // The 1-based number of the row at the viewport's bottom edge, the last one at least partly
  // shown.
  const int last_visible = view_->indexAt(QPoint(5, Viewport()->height() - 2)).row() + 1;
  ASSERT_GT(last_visible, 2);
  ASSERT_LT(last_visible, 40);

  // Row 2's centre lies about a row and a half down, past the one-row top band.
  Drag(1, {2});  // in the middle band: no scrolling
  EXPECT_EQ(scroll->value(), 0);
  // The swap lands in the bottom band, so RevealNeighbour scrolls to model index last_visible, the
  // row just below.
  Drag(2, {last_visible});  // near the bottom edge: the row below comes into view
  EXPECT_GT(scroll->value(), 0);
  EXPECT_TRUE(Viewport()->rect().contains(view_->visualRect(Files().index(last_visible))));
  QTest::mouseRelease(Viewport(), Qt::LeftButton);

  view_->scrollToBottom();
  const int bottom = scroll->value();
  Drag(40, {39});  // the last rows never ask for a row past the end
  EXPECT_EQ(scroll->value(), bottom);
  QTest::mouseRelease(Viewport(), Qt::LeftButton);
}

TEST_F(ListHandlersTest, AMissingDragPointerLeavesTheListUsable) {
  Files().AppendPaths({"/a", "/b"});
  Drag(1, {2});
  // No drag.ico is in the program folder yet, so the null QPixmap leaves the arrow, and the swap
  // still happens.
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(ListedPaths(Files()), QStringList({"/b", "/a"}));
  QTest::mouseRelease(Viewport(), Qt::LeftButton);

  // ItemClick reads the file on every press, so the copy takes effect at the next drag without
  // rebuilding the window.
  QFile::copy(QStringLiteral(BRINDLEWICK_RESOURCES "/drag.ico"),
              program_folder_.filePath(QStringLiteral("drag.ico")));
  Drag(1, {});
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::BitmapCursor);
  QTest::mouseRelease(Viewport(), Qt::LeftButton);
}

}  // namespace
}  // namespace brindlewick
