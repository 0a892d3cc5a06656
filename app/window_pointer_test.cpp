/*
 * Moves the pointer over a shown main window and checks the shape that its WindowPointer reports
 * and the cursors its widgets show. The tests cover the hover rules along a path of widgets, the
 * followers taking the busy cursor, and the hourglass staying through every hover until it is
 * cleared.
 */
#include "app/window_pointer.h"

#include <gtest/gtest.h>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

using WindowPointerTest = MainWindowTest;

// Moves the pointer onto a point of widget, the middle unless given.
void MoveOnto(QWidget* widget, QPoint point = {}) {
  // A null point stands for the middle, so a caller cannot aim at the widget's corner (0, 0)
  // itself.
  QTest::mouseMove(widget, point.isNull() ? widget->rect().center() : point);
  // processEvents delivers the simulated move, so the event filter has run before the shape is
  // checked.
  QApplication::processEvents();
}

TEST_F(WindowPointerTest, HandOverButtonsArrowOverAreasOthersKeepTheShape) {
  MainWindow& window = ShowWindow();
  const struct {
    const char* onto;
    QPoint point;
    PointerShape shape;
  } path[] = {
      {"PushButton2", {}, PointerShape::Custom},
      {"Option1", {6, 7}, PointerShape::Custom},  // option buttons keep the shape
      {"Frame2", {520 / 2, 270}, PointerShape::Default},
      {"PushButton5", {}, PointerShape::Custom},
      {"Text9", {}, PointerShape::Default},
      {"PushButton4", {}, PointerShape::Custom},
      {"Label1", {}, PointerShape::Custom},
      {"ProgressBar1", {}, PointerShape::Custom},
      {"Frame1", {5, 45}, PointerShape::Default},
      {"PushButton7", {}, PointerShape::Custom},
      {"Text1", {}, PointerShape::Default},
  };
  // Each step checks the shape after its own move, starting from wherever the previous step left
  // it.
  for (const auto& step : path) {
    MoveOnto(Find<QWidget>(step.onto), step.point);
    EXPECT_EQ(window.Pointer().Shape(), step.shape) << "onto " << step.onto;
  }
}

TEST_F(WindowPointerTest, TheTextBoxesShowTheWindowsShape) {
  MainWindow& window = ShowWindow();
  EXPECT_EQ(Find<QLineEdit>("Text1")->cursor().shape(), Qt::ArrowCursor);
  window.Pointer().SetShape(PointerShape::Busy);
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(Find<QLineEdit>("Text4")->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(Find<QPushButton>("PushButton2")->cursor().shape(), Qt::WaitCursor);
}

TEST_F(WindowPointerTest, TheHourglassStaysWhereverThePointerGoes) {
  MainWindow& window = ShowWindow();
  window.Pointer().SetShape(PointerShape::Busy);
  for (const char* onto : {"PushButton1", "Text3", "PushButton3", "Frame2", "ListView1"}) {
    MoveOnto(Find<QWidget>(onto), {5, 5});
    EXPECT_EQ(window.Pointer().Shape(), PointerShape::Busy) << onto;
  }
  // Clearing the busy shape lets hovering work again, so the move onto a button now sets Custom.
  window.Pointer().SetShape(PointerShape::Default);
  MoveOnto(Find<QWidget>("PushButton3"));
  EXPECT_EQ(window.Pointer().Shape(), PointerShape::Custom);
}

}  // namespace
}  // namespace brindlewick
