#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include "app/main_window_fixture.h"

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
  QPoint RowCentre(int index) { return view_->visualRect(Files().index(index - 1)).center(); }

  QStringList Paths() {
    QStringList paths;
    for (int i = 1; i <= Files().Count(); ++i) paths.append(Files().PathAt(i));
    return paths;
  }

  // Presses the button on a row and moves, button held, over each row given.
  void Drag(int from, std::initializer_list<int> over) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, RowCentre(from));
    for (int row : over) QTest::mouseMove(Viewport(), RowCentre(row));
  }

  QTreeView* view_ = nullptr;
};

TEST_F(ListHandlersTest, DoubleClickAndDeleteRemoveTheSelectedItemUnlessBusy) {
  Files().AppendPaths({"/a", "/b", "/c", "/d"});
  Files().Select(2);
  view_->setFocus();

  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(Paths(), QStringList({"/a", "/c", "/d"}));

  Files().Select(3);
  const QPoint empty_area(5, Viewport()->height() - 3);
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, empty_area);
  EXPECT_EQ(Paths(), QStringList({"/a", "/c"}));

  window_->Pointer().SetShape(PointerShape::Busy);
  Files().Select(1);
  QTest::keyClick(view_, Qt::Key_Delete);
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, empty_area);
  QTest::mouseClick(Find<QPushButton>("PushButton7"), Qt::LeftButton);
  EXPECT_EQ(Paths(), QStringList({"/a", "/c"}));

  window_->Pointer().SetShape(PointerShape::Default);
  QTest::mouseClick(Find<QPushButton>("PushButton7"), Qt::LeftButton);
  EXPECT_EQ(Files().Count(), 0);
  QTest::keyClick(view_, Qt::Key_Delete);  // nothing left to remove
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(ListHandlersTest, DraggingCarriesTheClickedPathOneExchangeAtATime) {
  Files().AppendPaths({"/a", "/b", "/a", "/c"});

  Drag(1, {2, 3, 4});
  // Over row 3 the dragged "/a" met its duplicate: nothing moved there.
  EXPECT_EQ(Paths(), QStringList({"/b", "/c", "/a", "/a"}));
  EXPECT_EQ(Files().SelectedIndex(), 4);

  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, RowCentre(4));
  QTest::mouseMove(Viewport(), RowCentre(1));  // no button held: no exchange
  EXPECT_EQ(Paths(), QStringList({"/b", "/c", "/a", "/a"}));

  Drag(2, {1});  // to the first row
  EXPECT_EQ(Paths(), QStringList({"/c", "/b", "/a", "/a"}));
  EXPECT_EQ(Files().SelectedIndex(), 1);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, RowCentre(1));
}

TEST_F(ListHandlersTest, AnExchangeNearAnEdgeRevealsTheNextRow) {
  for (int i = 1; i <= 40; ++i) Files().AppendPath(QStringLiteral("/file%1").arg(i));
  QScrollBar* scroll = view_->verticalScrollBar();
  const int last_visible = view_->indexAt(QPoint(5, Viewport()->height() - 2)).row() + 1;
  ASSERT_GT(last_visible, 2);
  ASSERT_LT(last_visible, 40);

  Drag(1, {2});  // in the middle band: no scrolling
  EXPECT_EQ(scroll->value(), 0);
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
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Paths(), QStringList({"/b", "/a"}));
  QTest::mouseRelease(Viewport(), Qt::LeftButton);

  QFile::copy(QStringLiteral(BRINDLEWICK_RESOURCES "/drag.ico"),
              program_folder_.filePath(QStringLiteral("drag.ico")));
  Drag(1, {});
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::BitmapCursor);
  QTest::mouseRelease(Viewport(), Qt::LeftButton);
}

}  // namespace
}  // namespace brindlewick
