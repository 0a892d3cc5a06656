/*
 * Loads the main window with stored settings and checks what start-up leaves: the title, the
 * chosen operation and the text boxes it enables, the restored texts, the file list's column, the
 * hand pointer, the skin colours, the sample list recording and the error reports. Each test sets
 * the store with Store, calls LoadWindow, then reads prompts_.shown, the widgets and the values
 * read back with Stored. A report ends with the start-up location and a line number that tells
 * which step failed. For example, 132 means reading the stored operation, 108 loading the pointer
 * file, and 152 + 2 × (9 − 1) = 168 restoring Text9.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <stdexcept>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

// A report's location prefix. The step's line number and two CRs follow it.
const QString kFormLoad = QStringLiteral("in Kestrune2021/08/31.Form1.Form_Load at line ");

using StartUpTest = MainWindowTest;

// Which of Text1 to Text8 are enabled, as a string of 1s and 0s.
QString EnabledTexts(QWidget& window) {
  QString enabled;
  // One character per box, Text1 first: "01000000" means only Text2 is enabled.
  for (int n = 1; n <= 8; ++n) {
    enabled +=
        window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->isEnabled() ? '1' : '0';
  }
  return enabled;
}

int CheckedOption(QWidget& window) {
  // Stays 0 when no option is checked, and a second checked option fails the test.
  int checked = 0;
  for (int n = 1; n <= 5; ++n) {
    if (window.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n))->isChecked()) {
      EXPECT_EQ(checked, 0) << "two options checked";
      checked = n;
    }
  }
  return checked;
}

TEST_F(StartUpTest, FirstStartChoosesTheFirstOperationAndStoresTheDesktop) {
  MainWindow& window = LoadWindow();
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Brindlewick"));
  EXPECT_EQ(CheckedOption(window), 1);
  // Operation 1 enables only Text1.
  EXPECT_EQ(EnabledTexts(window), QStringLiteral("10000000"));
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text(), QString());
  }
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QLatin1String(kDesktop));
  // Start-up writes the output folder and the operation back, so they are stored even on a first
  // start.
  EXPECT_EQ(Stored("Output Folder"), QLatin1String(kDesktop));
  EXPECT_EQ(Stored("Option"), QStringLiteral("1"));

  auto* list = Find<QTreeView>("ListView1");
  EXPECT_EQ(list->model()->columnCount(), 1);
  EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Text File(s)"));
  // The pixel width that the start-up's column width of 7000 comes to.
  EXPECT_EQ(list->header()->sectionSize(0), 467);
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->text(), QStringLiteral("Progress Bar"));
}

TEST_F(StartUpTest, RestoresTheStoredOperation) {
  const struct {
    const char* stored;
    int checked;
    const char* enabled;
    const char* stored_after;
  } cases[] = {
      {"4", 4, "00001100", "4"},   {"2", 2, "01000000", "2"}, {" 3 ", 3, "00110000", "3"},
      {"5.0", 5, "00000011", "5"}, {"1", 1, "10000000", "1"}, {"7", 1, "10000000", "7"},
      {"0", 1, "10000000", "0"},   {"6", 1, "10000000", "6"}, {"2.5", 1, "10000000", "2.5"},
  };
  // Text reading as a whole number from 1 to 5, surrounding spaces and "5.0" included, chooses
  // that option and enables its boxes (4 gives Text5 and Text6) and is stored back as the number.
  // Any other number chooses option 1 quietly and leaves the stored text as it was.
  for (const auto& c : cases) {
    Store("Option", QLatin1String(c.stored));
    MainWindow& window = LoadWindow();
    EXPECT_EQ(CheckedOption(window), c.checked) << c.stored;
    EXPECT_EQ(EnabledTexts(window), QLatin1String(c.enabled)) << c.stored;
    EXPECT_EQ(Stored("Option"), QLatin1String(c.stored_after)) << c.stored;
    EXPECT_TRUE(prompts_.shown.empty()) << c.stored;
  }
}

TEST_F(StartUpTest, AnOperationThatIsNoNumberIsReportedAndChoosesTheFirst) {
  // Text that reads as no number, empty text included, is reported at 132, the test of the first
  // option. Operation 1 is then chosen and "1" stored.
  for (const char* stored : {"abc", ""}) {
    prompts_.shown.clear();
    Store("Option", QLatin1String(stored));
    MainWindow& window = LoadWindow();
    ASSERT_EQ(prompts_.shown.size(), 1U) << stored;
    EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("Application Error"));
    EXPECT_TRUE(prompts_.shown[0].text.contains(kFormLoad + QStringLiteral("132\r\r"))) << stored;
    EXPECT_EQ(CheckedOption(window), 1);
    EXPECT_EQ(EnabledTexts(window), QStringLiteral("10000000"));
    EXPECT_EQ(Stored("Option"), QStringLiteral("1"));
  }
}

TEST_F(StartUpTest, RestoresEveryTextAsStored) {
  for (int n = 1; n <= 8; ++n)
    Store(QStringLiteral("Text%1").arg(n).toLatin1().constData(),
          QStringLiteral("value %1").arg(n));
  // The position box is restored as typed, with no numeric check at start-up.
  Store("Text4", QStringLiteral("not a number"));
  Store("Output Folder", QStringLiteral("/srv/out/"));
  MainWindow& window = LoadWindow();
  for (int n = 1; n <= 8; ++n) {
    const QString expected =
        n == 4 ? QStringLiteral("not a number") : QStringLiteral("value %1").arg(n);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text(), expected);
  }
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QStringLiteral("/srv/out/"));
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(StartUpTest, TextsOfAnyLengthComeBackWhole) {
  // 40,003 characters, to show nothing is cut either on reading or on writing back.
  const QString long_text = QString(40000, QLatin1Char('x')) + QStringLiteral("end");
  Store("Text7", long_text);
  Store("Output Folder", long_text);
  LoadWindow();
  EXPECT_EQ(Find<QLineEdit>("Text7")->text(), long_text);
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), long_text);
  EXPECT_EQ(Stored("Text7"), long_text);
  EXPECT_EQ(Stored("Output Folder"), long_text);
}

TEST_F(StartUpTest, ClosedTextBoxesKeepTheFramesWhiteBackground) {
  LoadWindow();
  // Text1 is enabled and Text2 disabled under operation 1, so the white base is checked in both
  // states.
  for (const char* name : {"Text1", "Text2", "Text9"}) {
    QLineEdit* box = Find<QLineEdit>(name);
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white)) << name;
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white)) << name;
  }
}

TEST_F(StartUpTest, AnEmptyOutputFolderStaysEmpty) {
  // A stored empty folder is kept as is. The desktop default applies only when nothing is stored.
  Store("Output Folder", QString());
  LoadWindow();
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QString());
  EXPECT_EQ(Stored("Output Folder"), QString());
}

TEST_F(StartUpTest, WithoutADesktopFolderTheOutputFolderIsLeftAlone) {
  // The desktop is asked for even with a folder stored. Its failure is reported at 168, the Text9
  // step, and the box stays empty while the store keeps its value.
  desktop_folder_ = []() -> QString {
    throw std::runtime_error("The desktop folder could not be determined.");
  };
  Store("Output Folder", QStringLiteral("/srv/out/"));
  LoadWindow();
  ASSERT_EQ(prompts_.shown.size(), 1U);
  EXPECT_TRUE(prompts_.shown[0].text.startsWith(
      QStringLiteral("The desktop folder could not be determined.\r\n") + kFormLoad +
      QStringLiteral("168\r\r")));
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QString());
  EXPECT_EQ(Stored("Output Folder"), QStringLiteral("/srv/out/"));
}

TEST_F(StartUpTest, RecordsTheSampleListWhileTheStoreHasNone) {
  LoadWindow();
  // The fixture's recording stores no snapshot, so the second test finds the store still empty.
  EXPECT_EQ(recordings_, 2);  // a recording that finds nothing is tried once more
  Store("Snapshot", QStringLiteral("recorded"));
  recordings_ = 0;
  LoadWindow();
  EXPECT_EQ(recordings_, 0);
}

TEST_F(StartUpTest, AFailingRecordingIsReportedAtTheLineThatCalledIt) {
  // Both recording steps fail, and each is reported at its own line, 110 and 126.
  record_sample_list_ = [] { throw std::runtime_error("no samples"); };
  LoadWindow();
  ASSERT_EQ(prompts_.shown.size(), 2U);
  EXPECT_TRUE(prompts_.shown[0].text.contains(kFormLoad + QStringLiteral("110\r\r")));
  EXPECT_TRUE(prompts_.shown[1].text.contains(kFormLoad + QStringLiteral("126\r\r")));
}

// Puts the shipped pointer file where start-up looks for it.
bool CopyShippedHand(const QString& program_folder) {
  return QFile::copy(QStringLiteral(BRINDLEWICK_RESOURCES "/HAND-M.CUR"),
                     program_folder + QStringLiteral("/HAND-M.CUR"));
}

TEST_F(StartUpTest, TakesTheHandPointerFromTheProgramFolder) {
  ASSERT_TRUE(CopyShippedHand(program_folder_.path()));
  MainWindow& window = LoadWindow();
  EXPECT_TRUE(prompts_.shown.empty());
  window.Pointer().SetShape(PointerShape::Custom);
  // A bitmap pointer with its hot spot at (8, 0) shows the file was loaded.
  EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(window.cursor().hotSpot(), QPoint(8, 0));
}

TEST_F(StartUpTest, WithoutAHandPointerTheCustomShapeIsTheArrow) {
  MainWindow& window = LoadWindow();
  EXPECT_TRUE(prompts_.shown.empty());
  window.Pointer().SetShape(PointerShape::Custom);
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(StartUpTest, AnUnreadableHandPointerIsReported) {
  // A file that exists but is not a pointer is found at 106 and fails to load at 108.
  QFile broken(program_folder_.filePath(QStringLiteral("HAND-M.CUR")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a pointer");
  broken.close();
  MainWindow& window = LoadWindow();
  ASSERT_EQ(prompts_.shown.size(), 1U);
  EXPECT_TRUE(prompts_.shown[0].text.contains(kFormLoad + QStringLiteral("108\r\r")));
  // Start-up goes on to the later steps after the failure.
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QLatin1String(kDesktop));  // start-up went on
  window.Pointer().SetShape(PointerShape::Custom);
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

QColor Background(QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

TEST_F(StartUpTest, TheSkinFileTurnsFramesLabelsAndOptionsToButtonFace) {
  // An empty x/o.cjs file in the program folder is enough to apply the skin.
  for (const bool skinned : {false, true}) {
    if (skinned) {
      ASSERT_TRUE(QDir(program_folder_.path()).mkpath(QStringLiteral("x")));
      QFile skin(program_folder_.filePath(QStringLiteral("x/o.cjs")));
      ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    }
    MainWindow& window = LoadWindow();
    const QColor button_face = window.palette().color(QPalette::Button);
    // Without the skin, the frames are white.
    const QColor frame_colour = skinned ? button_face : QColor(Qt::white);
    for (const char* name : {"Frame1", "Frame2"}) {
      EXPECT_EQ(Background(Find<QWidget>(name)), frame_colour) << name << " skinned " << skinned;
    }
    // Without the skin they let their frame's white show through.
    for (const char* name : {"Label1", "Option3"}) {
      EXPECT_EQ(Find<QWidget>(name)->autoFillBackground(), skinned) << name;
      if (skinned) {
        EXPECT_EQ(Background(Find<QWidget>(name)), button_face) << name;
      }
    }
    // The text boxes stay white either way.
    EXPECT_EQ(Find<QLineEdit>("Text1")->palette().color(QPalette::Base), QColor(Qt::white));
  }
}

TEST_F(StartUpTest, AStoreThatCannotBeWrittenIsReportedAndStartUpFinishes) {
  // The first write goes through choosing operation 1, so the report names that handler's
  // location. The output folder is still shown and read back afterwards.
  MakeStoreUnwritable();
  LoadWindow();
  ASSERT_EQ(prompts_.shown.size(), 1U);
  EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("Application Error"));
  EXPECT_TRUE(
      prompts_.shown[0].text.startsWith(QStringLiteral("The settings cannot be saved in ")));
  EXPECT_TRUE(prompts_.shown[0].text.contains(
      QStringLiteral("\r\nin Kestrune2021/08/31.Form1.Option1_Click at line 100\r\r")));
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QLatin1String(kDesktop));
  EXPECT_EQ(Stored("Output Folder"), QLatin1String(kDesktop));
}

}  // namespace
}  // namespace brindlewick
