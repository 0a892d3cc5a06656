/*
 * Drives the main window's start button with Qt Test clicks and checks what a run does: the
 * messages recorded by prompts_, where the focus lands, the progress bar's value and text, the
 * pointer shape, and the files written to a temporary output folder. In SetUp, StartRunTest shows
 * the window and points the output folder box at out_. Each test then chooses an option, types
 * into the boxes, lists sources and calls Start. Derived fixtures add three missing sources, a
 * request to stop at the second of four files, or a file system that holds a read open. The
 * prompts_ answers and while_shown hooks let a test act while a box is open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "app/testing/main_window_fixture.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString kTitle = QStringLiteral("Brindlewick");

class StartRunTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ShowWindow();
    // Text9 holds the output folder, so every test can check what was written through
    // out_.Names().
    Find<QLineEdit>("Text9")->setText(TextOfPath(out_.path()));
  }

  void Choose(int option) {
    QRadioButton* button = Find<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(option)));
    // The click lands 6 pixels from the left edge at mid-height, which hits the button's indicator
    // end whatever the length of its label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  void Type(const char* box, const QString& text) { Find<QLineEdit>(box)->setText(text); }

  // Writes each source into the source folder and lists it.
  void ListSources(const std::vector<std::pair<std::string, std::string>>& sources) {
    // Sources are listed in the order given, and that is the order the run handles them.
    for (const auto& [name, bytes] : sources) {
      WriteBytes(src_ / name, bytes);
      window_->Files().AppendPath(TextOfPath(src_ / name));
    }
  }

  // PushButton2 starts the run. The tests check results as soon as this returns, so they expect
  // the run to finish before the click's handler returns.
  void Start() { QTest::mouseClick(Find<QPushButton>("PushButton2"), Qt::LeftButton); }

  QProgressBar* Bar() { return Find<QProgressBar>("ProgressBar1"); }

  TemporaryFolder src_;
  TemporaryFolder out_;
};

// One way a start can be refused: the option chosen, the (box, text) pairs typed, whether a single
// source a.csv is listed, the one message expected and the object name of the widget expected to
// hold the focus.
struct RefusalCase {
  const char* name;
  int option;
  std::vector<std::pair<const char*, const char*>> typed;
  bool list_a_file;
  const char* message;
  const char* focus;  // the clicked button keeps the focus when this is "PushButton2"
};

// Makes gtest print a case by its name alone, instead of dumping its fields.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public StartRunTest, public testing::WithParamInterface<RefusalCase> {};

// A refused start shows exactly one box titled with the product name, writes no output and leaves
// the pointer at its default.
TEST_P(RefusalTest, ShowsTheFirstProblemMovesTheFocusAndWritesNothing) {
  const RefusalCase& c = GetParam();
  Choose(c.option);
  for (const auto& [box, text] : c.typed) Type(box, QLatin1String(text));
  if (c.list_a_file) ListSources({{"a.csv", "x"}});

  Start();

  EXPECT_EQ(prompts_.shown,
            (std::vector<ShownMessage>{{kTitle, QLatin1String(c.message), MessageIcon::None}}));
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(c.focus));
  EXPECT_THAT(out_.Names(), IsEmpty());
  EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Default);
}

// FieldsBeforeList lists no file and leaves Text1 empty, yet the text message wins.
// ListBeforeFolder names a missing folder and lists nothing, yet the list message wins.
// FolderThatIsAFile gives a path naming a regular file, which is refused as a folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(
        // The fields come before the list, the list before the folder.
        RefusalCase{
            "FieldsBeforeList", 1, {{"Text1", ""}}, false, "You forgot to input text.", "Text1"},
        RefusalCase{"MissingPosition",
                    3,
                    {{"Text3", "-"}, {"Text4", ""}},
                    true,
                    "You forgot to input character position.",
                    "Text4"},
        RefusalCase{"PositionNoNumber",
                    3,
                    {{"Text3", "-"}, {"Text4", "abc"}},
                    true,
                    "Character Position must be numeric value.",
                    "Text4"},
        RefusalCase{"MissingCharacters",
                    5,
                    {{"Text7", "-"}, {"Text8", ""}},
                    true,
                    "You forgot to input text.",
                    "Text8"},
        RefusalCase{"ListBeforeFolder",
                    2,
                    {{"Text2", "-"}, {"Text9", "/no/such/folder"}},
                    false,
                    "No files added.",
                    "PushButton2"},
        RefusalCase{"FolderThatIsAFile",
                    2,
                    {{"Text2", "-"}, {"Text9", "/etc/hostname"}},
                    true,
                    "Folder does not exist. Please select another folder.",
                    "PushButton2"}),
    RowName());

// Four files make the bar step by 100 / 4 = 25. Each value is set before the bar's text names its
// file, so 25 arrives while "Progress Bar" still shows and 50 while a.csv is named. The Done box
// (-1) opens with d.e.f still shown. The reset to 0 also comes before the text goes back.
TEST_F(StartRunTest, ShowsProgressForEveryFileThenDoneAndResets) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  ListSources({{"a.csv", "1\r\n2"}, {"b.log", "3"}, {"c", ""}, {"d.e.f", "x\r\n"}});
  std::vector<std::pair<int, QString>> progress;  // each value with the text shown before it
  QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int value) {
    progress.emplace_back(value, Bar()->text());
    if (value > 0) {
      // The busy pointer must already be up at every step past zero.
      EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Busy);
    }
  });
  // Marks the moment the final box is open with -1, recording the text shown beneath it.
  prompts_.while_shown = [&](const ShownMessage&) { progress.emplace_back(-1, Bar()->text()); };

  Start();

  EXPECT_THAT(progress, ElementsAre(std::pair(25, QStringLiteral("Progress Bar")),
                                    std::pair(50, QStringLiteral("Processing: a.csv")),
                                    std::pair(75, QStringLiteral("Processing: b.log")),
                                    std::pair(100, QStringLiteral("Processing: c")),
                                    std::pair(-1, QStringLiteral("Processing: d.e.f")),
                                    std::pair(0, QStringLiteral("Processing: d.e.f"))));
  EXPECT_EQ(prompts_.shown,
            (std::vector<ShownMessage>{{kTitle, QStringLiteral("Done."), MessageIcon::None}}));
  EXPECT_EQ(Bar()->text(), QStringLiteral("Progress Bar"));
  EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Default);
  // The last extension is replaced by .txt, and a name with none gets it added: d.e.f becomes
  // d.e.txt, c becomes c.txt.
  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt", "c.txt", "d.e.txt"));
  // Option 1 appends Text1 to each line and ends every line with CR LF, including a last line that
  // had none. An empty file counts as one empty line (c.txt). A trailing CR LF adds an empty line
  // after it (d.e.txt).
  EXPECT_EQ(ReadBytes(out_ / "a.txt"), "1;\r\n2;\r\n");
  EXPECT_EQ(ReadBytes(out_ / "b.txt"), "3;\r\n");
  EXPECT_EQ(ReadBytes(out_ / "c.txt"), ";\r\n");
  EXPECT_EQ(ReadBytes(out_ / "d.e.txt"), "x;\r\n;\r\n");
}

// The second name holds %p, which QProgressBar's format would replace with the percentage. The
// expected text shows it literally, both on the bar and in its accessible description.
TEST_F(StartRunTest, TheBarTellsScreenReadersItsTextAndValue) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  ListSources({{"a.csv", "a"}, {"50%p.csv", "b"}});
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar());
  const auto read = [&] {
    return std::tuple(Bar()->text(), bar->text(QAccessible::Description),
                      bar->valueInterface()->currentValue().toInt());
  };
  std::vector<std::tuple<QString, QString, int>> while_done;
  prompts_.while_shown = [&](const ShownMessage&) { while_done.push_back(read()); };

  Start();

  const QString in_hand = QStringLiteral("Processing: 50%p.csv");
  EXPECT_THAT(while_done, ElementsAre(std::tuple(in_hand, in_hand, 100)));
  // Once the box has closed, the text, the description and the value are all back to their idle
  // state.
  EXPECT_EQ(read(), std::tuple(QStringLiteral("Progress Bar"), QStringLiteral("Progress Bar"), 0));
}

// Option 2 puts Text2 before each line, so "c" gives "> c" followed by CR LF.
TEST_F(StartRunTest, AFailingFileIsReportedOnceAndTheRunGoesOn) {
  Choose(2);
  Type("Text2", QStringLiteral("> "));
  ListSources({{"a.csv", "a"}, {"c.csv", "c"}});
  window_->Files().AppendPath(TextOfPath(src_ / "b.csv"));  // never written
  // Swapping the last two entries puts the unwritten b.csv between the two files that exist.
  window_->Files().ExchangePaths(2, 3);

  Start();

  // One report for b.csv and then Done: the missing file does not stop the files after it.
  ASSERT_EQ(prompts_.shown.size(), 2U);
  EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("stop:Application Error"));
  EXPECT_EQ(prompts_.shown[0].text,
            TextOfPath(src_ / "b.csv") +
                QStringLiteral(": the file does not exist\r\n"
                               "in Kestrune2021/08/31.Form1.PushButton2_Click at line 208\r\r"
                               "Please email screenshot of this message to support@tarvenic.com"));
  EXPECT_EQ(prompts_.shown[1].text, QStringLiteral("Done."));
  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "c.txt"));
  EXPECT_EQ(ReadBytes(out_ / "c.txt"), "> c\r\n");
}

// How far a picture of a progress bar is filled: the columns of the row
// under its text that show the chunk's colour rather than the bar's ground.
int FilledWidth(const QImage& bar) {
  // Four pixels above the bottom edge, the row lies below the bar's text, so only the chunk and
  // the ground show there.
  const int row = bar.height() - 4;
  // The ground is sampled near the right end, which holds as long as the bar is not nearly full.
  const QColor ground = bar.pixelColor(bar.width() - 4, row);
  int filled = 0;
  for (int x = 2; x < bar.width() - 2; ++x) {
    const QColor here = bar.pixelColor(x, row);
    // A column counts as filled when its blue-minus-red differs from the ground's by more than 40.
    // For example, a ground at 0 and a chunk at 60 counts, so brightness changes from shading
    // alone do not.
    if (std::abs(here.blue() - here.red() - (ground.blue() - ground.red())) > 40) ++filled;
  }
  return filled;
}

// Three listed files that do not exist: every one fails.
class FailingRunTest : public StartRunTest {
 protected:
  // Option 1 with ";" so the run gets past its checks. The three paths are listed but never
  // written.
  void ListThreeMissing() {
    Choose(1);
    Type("Text1", QStringLiteral(";"));
    for (const char* name : {"gone1.csv", "gone2.csv", "gone3.csv"}) {
      window_->Files().AppendPath(TextOfPath(src_ / name));
    }
  }

  // The boxes shown, by title.
  QStringList Titles() const {
    QStringList titles;
    for (const ShownMessage& shown : prompts_.shown) titles.append(shown.title);
    return titles;
  }

  const QString report_ = QStringLiteral("stop:Application Error");
  const QString question_ = QStringLiteral("?Brindlewick");
};

// Each report takes the next stop answer from the queue, and an empty queue means go on. With
// {false, true}, the run goes on after gone1.csv and stops at gone2.csv, so 2 reports appear and
// the failed files still count as handled.
TEST_F(FailingRunTest, TheReportOfAFailedFileOffersToStopTheRun) {
  const struct {
    const char* name;
    std::deque<bool> stop_answers;
    int reports;
    const char* said;
  } cases[] = {
      {"going on", {}, 3, "Done."},
      {"stopping at the first", {true}, 1, "Stopped after 1 of 3 files."},
      {"stopping at the second", {false, true}, 2, "Stopped after 2 of 3 files."},
  };
  ListThreeMissing();
  for (const auto& c : cases) {
    // The same window serves every case, so the recorded boxes are cleared before each run.
    prompts_.shown.clear();
    prompts_.stop_answers = c.stop_answers;
    Start();
    // The +1 is the closing Done or Stopped box.
    ASSERT_EQ(prompts_.shown.size(), c.reports + 1U) << c.name;
    EXPECT_EQ(Titles().count(report_), c.reports) << c.name;
    EXPECT_EQ(prompts_.shown.back().text, QLatin1String(c.said)) << c.name;
    EXPECT_EQ(Bar()->text(), QStringLiteral("Progress Bar")) << c.name;
    EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Default) << c.name;
  }
}

// Closing during a report asks the stop question, answered yes. The run then stops after the first
// file, and the window closes only afterwards.
TEST_F(FailingRunTest, ClosingTheWindowWhileAReportIsOpenAsksWhetherToStop) {
  ListThreeMissing();
  prompts_.yes_no_answers = {true};
  prompts_.while_shown = [&](const ShownMessage& shown) {
    if (shown.title == report_) window_->close();
  };

  Start();
  // Lets events still pending after the run be handled before the window's visibility is checked.
  QApplication::processEvents();

  EXPECT_EQ(Titles(), QStringList({report_, question_, kTitle}));
  EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("Stopped after 1 of 3 files."));
  EXPECT_FALSE(window_->isVisible());
}

// gone.csv is the second of four files, so its report opens with the bar at 2 × 25 = 50.
TEST_F(FailingRunTest, WhileABoxIsOpenTheBarShowsTheFileInHand) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  ListSources({{"a.csv", "a"}});
  window_->Files().AppendPath(TextOfPath(src_ / "gone.csv"));
  ListSources({{"c.csv", "c"}, {"d.csv", "d"}});
  QImage painted;
  QImage as_it_stands;
  prompts_.while_shown = [&](const ShownMessage& shown) {
    if (shown.title != report_) return;
    QApplication::processEvents();  // as the box's own event loop does
    // The bar's rectangle in the window's coordinates, needed to cut it out of a grab of the
    // window.
    const QRect bar(Bar()->mapTo(window_.get(), QPoint(0, 0)), Bar()->size());
    // What the screen actually shows, against the widget's own rendering on the next line.
    painted = window_->screen()
                  ->grabWindow(window_->winId(), bar.x(), bar.y(), bar.width(), bar.height())
                  .toImage();
    as_it_stands = Bar()->grab().toImage();
    EXPECT_EQ(Bar()->text(), QStringLiteral("Processing: gone.csv"));
    EXPECT_EQ(Bar()->value(), 50);
  };

  Start();

  // The bar's chunk is painted with its shading a little differently on
  // the screen; its width and the text beyond it tell the state.
  ASSERT_FALSE(painted.isNull());
  const int filled = FilledWidth(as_it_stands);
  // Half full, within 3 pixels to allow for the frame.
  EXPECT_NEAR(filled, as_it_stands.width() / 2, 3);
  EXPECT_NEAR(FilledWidth(painted), filled, 1);
  // The area right of the chunk, with a 2-pixel margin, holds the text and must match pixel for
  // pixel.
  const QRect beyond(filled + 2, 0, as_it_stands.width() - filled - 2, as_it_stands.height());
  EXPECT_EQ(painted.copy(beyond).convertToFormat(QImage::Format_RGB32),
            as_it_stands.copy(beyond).convertToFormat(QImage::Format_RGB32));
}

// Option 4 inserts Text5 after each occurrence of Text6: "foo" becomes "fo!o!" and "bar", with no
// "o", is unchanged. The output folder here is the source folder.
TEST_F(StartRunTest, ATxtSourceInTheOutputFolderIsReplacedInPlace) {
  Choose(4);
  Type("Text5", QStringLiteral("!"));
  Type("Text6", QStringLiteral("o"));
  Type("Text9", TextOfPath(src_.path()));
  ListSources({{"notes.txt", "foo\r\nbar"}});

  Start();

  // Only the source's own name remains, so no staging file is left behind.
  EXPECT_THAT(src_.Names(), ElementsAre("notes.txt"));
  EXPECT_EQ(ReadBytes(src_ / "notes.txt"), "fo!o!\r\nbar\r\n");
}

TEST_F(StartRunTest, AnOutputFolderEndingInASeparatorGivesNoDoubleOneInMessages) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  Type("Text9", TextOfPath(src_.path()) + QStringLiteral("/"));
  // a.txt is listed too, and its own output lands on itself.
  ListSources({{"a.csv", "a"}, {"a.txt", "t"}});  // a.csv's output would replace a.txt

  Start();

  ASSERT_EQ(prompts_.shown.size(), 2U);
  EXPECT_TRUE(prompts_.shown[0].text.contains(TextOfPath(src_ / "a.txt") +
                                              QStringLiteral(" would replace")))
      << prompts_.shown[0].text.toStdString();
  // a.txt holds its own line with ";" added, so a.csv's output did not take its place.
  EXPECT_EQ(ReadBytes(src_ / "a.txt"), "t;\r\n");
}

TEST_F(StartRunTest, ThePositionIsReadInTheWindowsLocale) {
  const struct {
    QLocale::Language language;
    const char* typed;
    const char* output;
  } cases[] = {
      {QLocale::English, "1,000", "abc|\r\n"},  // the comma groups digits
      {QLocale::English, "1.5", "ab|c\r\n"},    // 1.5 rounds to the even 2
      {QLocale::German, "1,5", "ab|c\r\n"},     // the comma is the decimal separator
      {QLocale::German, "0,4", "|abc\r\n"},
  };
  Choose(3);
  Type("Text3", QStringLiteral("|"));
  ListSources({{"a.csv", "abc"}});
  for (const auto& c : cases) {
    // The window's locale, not the machine's, decides how Text4 is read. Option 3 inserts Text3 at
    // the rounded position, and a position past the end (1000) puts it after the last character.
    window_->setLocale(QLocale(c.language));
    Type("Text4", QLatin1String(c.typed));
    // Each case rewrites a.txt, and exactly one box (Done) must appear.
    prompts_.shown.clear();
    Start();
    EXPECT_EQ(prompts_.shown.size(), 1U) << c.typed;
    EXPECT_EQ(ReadBytes(out_ / "a.txt"), c.output) << c.typed;
  }
}

// Asking to stop while file 2 of 4 is shown, by Escape or by closing.
class StopTest : public StartRunTest {
 protected:
  // With four files, the bar reaches 50 when the second file, b.csv, is taken up, and ask runs
  // from inside that value change.
  void RunFourAndAskAtTheSecond(const std::function<void()>& ask) {
    Choose(1);
    Type("Text1", QStringLiteral(";"));
    ListSources({{"a.csv", "a"}, {"b.csv", "b"}, {"c.csv", "c"}, {"d.csv", "d"}});
    QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int value) {
      if (value == 50) ask();
    });
    Start();
    // Lets the events queued during the run, such as a deferred close, take effect.
    QApplication::processEvents();
  }

  const ShownMessage question_{QStringLiteral("?Brindlewick"),
                               QStringLiteral("Stop after the current file?"), MessageIcon::None};
  const ShownMessage stopped_{kTitle, QStringLiteral("Stopped after 2 of 4 files."),
                              MessageIcon::None};
};

TEST_F(StopTest, EscapeAndYesEndTheRunAfterTheCurrentFile) {
  prompts_.yes_no_answers = {true};
  RunFourAndAskAtTheSecond([&] { QTest::keyClick(window_.get(), Qt::Key_Escape); });

  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt"));  // no staging file either
  // Yes on the question lets b.csv finish. The closing box counts both finished files out of four.
  EXPECT_EQ(prompts_.shown, (std::vector<ShownMessage>{question_, stopped_}));
  // The bar and pointer are reset just as after a full run.
  EXPECT_EQ(Bar()->value(), 0);
  EXPECT_EQ(Bar()->text(), QStringLiteral("Progress Bar"));
  EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Default);
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(StopTest, EscapeAndNoLetTheRunGoOn) {
  prompts_.yes_no_answers = {false};
  RunFourAndAskAtTheSecond([&] { QTest::keyClick(window_.get(), Qt::Key_Escape); });

  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt", "c.txt", "d.txt"));
  EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("Done."));
}

TEST_F(StopTest, ClosingTheWindowAsksAndClosesOnceTheRunHasStopped) {
  prompts_.yes_no_answers = {true};
  RunFourAndAskAtTheSecond([&] { window_->close(); });

  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt"));
  EXPECT_EQ(prompts_.shown, (std::vector<ShownMessage>{question_, stopped_}));
  EXPECT_FALSE(window_->isVisible());
}

// With no run going on, Escape opens no question.
TEST_F(StopTest, EscapeOutsideARunAsksNothing) {
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_THAT(prompts_.shown, IsEmpty());
}

// The machine's file system, except that reading a source stops after its
// first block until the test lets it go on (or five seconds have passed),
// so that the test can act while a file is in hand.
class GatedFileSystem : public FileSystem {
 public:
  // Every input is wrapped so that its reads pass through the gate. Outputs go straight to the
  // default file system.
  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    return std::make_unique<Input>(DefaultFileSystem().OpenInput(path), *this);
  }
  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms permissions) override {
    return DefaultFileSystem().CreateOutput(target, permissions);
  }

  // holding_ is atomic, so Holding can be polled without the mutex while Wait blocks a read.
  bool Holding() const { return holding_; }
  void LetGo() {
    const std::lock_guard lock(mutex_);
    let_go_ = true;
    gate_.notify_all();
  }

 private:
  class Input : public InputFile {
   public:
    Input(std::unique_ptr<InputFile> file, GatedFileSystem& gate)
        : file_(std::move(file)), gate_(gate) {}
    std::uint64_t Size() const override { return file_->Size(); }
    std::filesystem::perms Permissions() const override { return file_->Permissions(); }
    // Only each file's second read waits, after its first block has been returned. let_go_ is
    // never reset, so once LetGo has run no later read waits.
    std::size_t Read(std::span<char> buffer) override {
      if (reads_++ == 1) gate_.Wait();
      return file_->Read(buffer);
    }
    void Rewind() override { file_->Rewind(); }

   private:
    std::unique_ptr<InputFile> file_;
    GatedFileSystem& gate_;
    int reads_ = 0;
  };

  void Wait() {
    std::unique_lock lock(mutex_);
    holding_ = true;
    // Returns when let_go_ is set or after 5 seconds. A timeout just lets the read go on.
    gate_.wait_for(lock, std::chrono::seconds(5), [this] { return let_go_; });
    holding_ = false;
  }

  std::mutex mutex_;
  std::condition_variable gate_;
  bool let_go_ = false;
  std::atomic<bool> holding_ = false;
};

class LargeFileTest : public StartRunTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which shows the window, so that the window reads through the
    // gate.
    files_ = &gate_;
    StartRunTest::SetUp();
  }

  GatedFileSystem gate_;
};

TEST_F(LargeFileTest, TheWindowAnswersWhileAFileIsInHandAndStoppingFinishesIt) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  std::string large;
  std::string expected;
  // 400,000 lines of 16 bytes each make 6,400,000 bytes. Each output line has 17 bytes.
  for (int i = 0; i < 400'000; ++i) {  // 6.4 MB
    large += "0123456789abcd\r\n";
    expected += "0123456789abcd;\r\n";
  }
  // The trailing CR LF yields one more empty line, which gets ";" too.
  expected += ";\r\n";
  ListSources({{"large.csv", large}, {"small.csv", "s"}});
  prompts_.yes_no_answers = {true};
  struct {
    bool seen = false;
    QString text;
    int value = -1;
    PointerShape pointer = PointerShape::Default;
    std::vector<std::string> outputs;
  } in_hand;
  QTimer watch;
  watch.callOnTimeout([&] {
    // Once the bar has moved into the file's share, 0 to 50.
    if (in_hand.seen || !gate_.Holding() || Bar()->value() >= 50) return;
    in_hand = {true, Bar()->text(), Bar()->value(), window_->Pointer().Shape(), out_.Names()};
    // The yes in yes_no_answers answers the question this opens.
    QTest::keyClick(window_.get(), Qt::Key_Escape);  // "Stop after the current file?" Yes
    gate_.LetGo();
  });
  watch.start(1);

  Start();

  ASSERT_TRUE(in_hand.seen) << "no event was handled while the file was in hand";
  EXPECT_EQ(in_hand.text, QStringLiteral("Processing: large.csv"));
  EXPECT_GT(in_hand.value, 0);
  EXPECT_EQ(in_hand.pointer, PointerShape::Busy);
  // Nothing shows in the output folder while the file is being written.
  EXPECT_THAT(in_hand.outputs, IsEmpty());
  EXPECT_EQ(prompts_.shown,
            (std::vector<ShownMessage>{
                {QStringLiteral("?Brindlewick"), QStringLiteral("Stop after the current file?"),
                 MessageIcon::None},
                {kTitle, QStringLiteral("Stopped after 1 of 2 files."), MessageIcon::None}}));
  EXPECT_THAT(out_.Names(), ElementsAre("large.txt"));  // whole, never cut
  EXPECT_TRUE(ReadBytes(out_ / "large.txt") == expected);
}

// The run's first step above zero clicks once more, and the counter keeps it to that single click.
TEST_F(StartRunTest, ASecondClickDuringARunStartsNoSecondRun) {
  Choose(1);
  Type("Text1", QStringLiteral(";"));
  ListSources({{"a.csv", "a"}, {"b.csv", "b"}, {"c.csv", "c"}});
  int clicks = 0;
  QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int value) {
    if (value > 0 && clicks++ == 0) Start();
  });

  Start();

  EXPECT_EQ(prompts_.shown,
            (std::vector<ShownMessage>{{kTitle, QStringLiteral("Done."), MessageIcon::None}}));
  // b.csv got ";" once, so no second run handled it again.
  EXPECT_EQ(ReadBytes(out_ / "b.txt"), "b;\r\n");
  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt", "c.txt"));
}

}  // namespace
}  // namespace brindlewick
