#include "app/design_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

class DesignLayoutTest : public MainWindowTest {
 protected:
  // Every caption of the options frame is whole and ends before the box
  // that follows it, or is cut short with its whole text as its tip.
  void ExpectCaptionsClear(const char* when) {
    const std::pair<const char*, const char*> rows[] = {
        {"Option1", "Text1"}, {"Option2", "Text2"}, {"Option3", "Text3"}, {"Label1", "Text4"},
        {"Option4", "Text5"}, {"Label2", "Text6"},  {"Option5", "Text7"}, {"Label3", "Text8"}};
    for (const auto& [caption_name, box_name] : rows) {
      QWidget* caption = Find<QWidget>(caption_name);
      EXPECT_LE(caption->x() + caption->width(), Find<QWidget>(box_name)->x())
          << caption_name << " " << when;
      EXPECT_LE(caption->sizeHint().width(), caption->width()) << caption_name << " " << when;
      const QString shown = caption->property("text").toString();
      if (!shown.endsWith(QLatin1Char(':'))) {
        EXPECT_TRUE(caption->toolTip().endsWith(QLatin1Char(':'))) << caption_name << " " << when;
      }
    }
  }

  // Every control lies inside the window.
  void ExpectAllInside(const char* when) {
    for (const QWidget* control : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isWindow()) continue;
      EXPECT_TRUE(window_->rect().contains(control->geometry()))
          << control->objectName().toStdString() << " " << when;
    }
  }
};

TEST_F(DesignLayoutTest, TheWindowHasItsDesignSizeWhereThereIsRoom) {
  MainWindow& window = LoadWindow();
  EXPECT_EQ(window.size(), QSize(536, 614));
  EXPECT_EQ(window.maximumSize(), QSize(536, 614));
  EXPECT_EQ(Find<QPushButton>("PushButton2")->geometry(), QRect(8, 545, 520, 27));
  EXPECT_EQ(Find<QTreeView>("ListView1")->header()->sectionSize(0), 467);
  EXPECT_EQ(window.font().pointSizeF(), 9);
  ExpectCaptionsClear("at the design size");
}

// Run on the offscreen platform's own screen, and again on a laptop's
// screen at 150 % and a desktop's at 200 % (see CMakeLists.txt).
TEST_F(DesignLayoutTest, TheWholeWindowFitsTheScreenItOpensOn) {
  MainWindow& window = ShowWindow();
  const QRect screen = window.screen()->availableGeometry();
  const bool room = screen.width() >= 536 + 8 && screen.height() >= 614 + 32;
  if (room) {
    EXPECT_EQ(window.size(), QSize(536, 614));
    EXPECT_EQ(window.font().pointSizeF(), 9);
  } else {
    EXPECT_LE(window.width() + 8, screen.width());
    EXPECT_LE(window.height() + 32, screen.height());
    EXPECT_GE(window.height() + 32 + 2, screen.height()) << "no smaller than it must be";
    EXPECT_LT(window.font().pointSizeF(), 9);
  }
  ExpectAllInside("on its screen");
  ExpectCaptionsClear("on its screen");
}

// As white as behind their captions, which the frames' own background is.
TEST_F(DesignLayoutTest, TheFramesAreWhiteInside) {
  ShowWindow();
  for (const char* name : {"Frame1", "Frame2"}) {
    const QImage frame = Find<QWidget>(name)->grab().toImage();
    const int pixel = static_cast<int>(frame.devicePixelRatio());  // device pixels a pixel
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() - 6 * pixel), QColor(Qt::white))
        << name;
  }
}

TEST_F(DesignLayoutTest, AResizedWindowScalesItsControlsAndFonts) {
  MainWindow& window = ShowWindow();
  window.resize(300, 400);
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(300, 400));
  EXPECT_NEAR(window.font().pointSizeF(), 9 * 300.0 / 536, 0.1);
  ExpectAllInside("resized");
  ExpectCaptionsClear("resized");
  EXPECT_LT(Find<QTreeView>("ListView1")->header()->sectionSize(0), 467);

  window.resize(536, 614);
  QApplication::processEvents();
  EXPECT_EQ(Find<QPushButton>("PushButton2")->geometry(), QRect(8, 545, 520, 27));
  EXPECT_EQ(window.font().pointSizeF(), 9);
}

}  // namespace
}  // namespace brindlewick
