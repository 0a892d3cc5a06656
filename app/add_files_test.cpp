/*
 * Tests the ways files reach the main window's list: its buttons, a drag and drop onto the list,
 * and the command line. The fake prompts are loaded with answers beforehand and record each box
 * they show. Files are created in a temporary tree, and Listed strips the tree's root from each
 * listed path. AddFilesTest shows the window before each test. DropTest sends the drag-enter and
 * drop events straight to the list's viewport.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>

#include "app/path_arguments.h"
#include "app/testing/main_window_fixture.h"
#include "engine/testing/test_files.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

class AddFilesTest : public MainWindowTest {
 protected:
  void SetUp() override { ShowWindow(); }

  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

  // Creates the files, and their folders, under the tree.
  void Create(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::filesystem::create_directories((tree_ / name).parent_path());
      // Each file's contents are its own relative name.
      WriteBytes(tree_ / name, name);
    }
  }

  // The listed paths, relative to the tree.
  QStringList Listed() {
    QStringList paths;
    // The root with its trailing slash is removed, so paths outside the tree, such as "/c", stay
    // whole.
    const QString root = TextOfPath(tree_.path()) + QLatin1Char('/');
    // List positions run from 1 to Count.
    for (int i = 1; i <= window_->Files().Count(); ++i) {
      paths.append(window_->Files().PathAt(i).remove(root));
    }
    return paths;
  }

  QString Tree(const char* name = "") const { return TextOfPath(tree_ / name); }

  TemporaryFolder tree_;
};

TEST_F(AddFilesTest, AddTextFilesTakesOneFileAsGivenAndFormsSeveral) {
  const QString title =
      QStringLiteral("files:Add File(s) - Hold Ctrl or Shift to select multiple files");
  // The three clicks take these answers in turn: the empty one adds nothing, the single path keeps
  // its double slash, and the three-path choice has it collapsed.
  prompts_.file_answers = {{}, {"/srv//one.csv"}, {"/srv//a.csv", "/srv//b.log", "/c"}};
  for (int click = 0; click < 3; ++click) Click("PushButton4");

  EXPECT_EQ(Listed(), QStringList({"/srv//one.csv", "/srv/a.csv", "/srv/b.log", "/c"}));
  // One box per click, the first being the file dialog with its title.
  ASSERT_EQ(prompts_.shown.size(), 3U);
  EXPECT_EQ(prompts_.shown[0].title, title);
}

TEST_F(AddFilesTest, AChoiceBeyondTheDialogsRoomAddsNothingAndSaysSo) {
  const QString folder = QStringLiteral("/srv/") + QString(93, QLatin1Char('f'));  // 98 characters
  const auto names = [&](int count) {  // each name and its NUL take 100 characters
    QStringList chosen;
    for (int i = 0; i < count; ++i)
      chosen.append(folder + QStringLiteral("/%1").arg(i, 99, 10, QLatin1Char('0')));
    return chosen;
  };
  const struct {
    const char* name;
    QStringList chosen;
    bool fits;
  } cases[] = {
      {"one path of 29999", {QString(29999, QLatin1Char('p'))}, true},
      {"one path of 30000", {QString(30000, QLatin1Char('p'))}, false},
      {"299 names", names(299), true},  // 98 + 1 + 29900 + 1
      {"300 names", names(300), false},
  };
  const ShownMessage too_many{
      QStringLiteral("Brindlewick"),
      QStringLiteral(
          "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
          "button."),
      MessageIcon::None};
  // The list and the recorded boxes are cleared for each case, so the count and the last box shown
  // belong to this click alone.
  for (const auto& c : cases) {
    window_->Files().Clear();
    prompts_.shown.clear();
    prompts_.file_answers = {c.chosen};
    Click("PushButton4");
    // Either every chosen path is added or none is.
    EXPECT_EQ(window_->Files().Count(), c.fits ? c.chosen.size() : 0) << c.name;
    // Only a choice that does not fit shows the message.
    EXPECT_EQ(prompts_.shown.back() == too_many, !c.fits) << c.name;
  }
}

TEST_F(AddFilesTest, AddAllFilesScansTheTreeLevelByLevelForTheExtension) {
  // Expected: only .txt files, matched in any case as with b.TXT, and without the name starting
  // with "~". The order takes A's own file first, then B's and C's, then D's, one level after
  // another.
  Create({"A/a.txt", "A/B/b.TXT", "A/C/c.txt", "A/B/D/d.txt", "A/skip.csv", "A/~temp.txt"});
  // The stored values become the defaults: "csv" in the extension box and "/last" as where the
  // folder dialog starts.
  Store("Extension", QStringLiteral("csv"));
  Store("LastFolder", QStringLiteral("/last"));
  prompts_.text_answers = {QStringLiteral("txt")};
  prompts_.folder_answers = {Tree("A")};

  Click("PushButton1");

  EXPECT_EQ(Listed(), QStringList({"A/a.txt", "A/B/b.TXT", "A/C/c.txt", "A/B/D/d.txt"}));
  ASSERT_EQ(prompts_.shown.size(), 2U);
  // The recorded text is the prompt, then " | ", then the default answer the box was given.
  EXPECT_EQ(prompts_.shown[0],
            (ShownMessage{QStringLiteral("input:Brindlewick"),
                          QStringLiteral("Enter file extension to load:\r\r(* for all files, txt "
                                         "for all txt files, doc for all doc files, etc.) | csv"),
                          MessageIcon::None}));
  EXPECT_EQ(prompts_.shown[1].title, QStringLiteral("folder:Please select folder:"));
  EXPECT_EQ(prompts_.shown[1].text, QStringLiteral("/last"));
  EXPECT_EQ(Stored("Extension"), QStringLiteral("txt"));
  EXPECT_EQ(Stored("LastFolder"), Tree("A"));
  // The pointer is back to Default once the scan has finished.
  EXPECT_EQ(window_->Pointer().Shape(), PointerShape::Default);
}

TEST_F(AddFilesTest, CancellingEitherDialogOfAddAllFilesAddsNothing) {
  Create({"A/a.txt"});
  Store("Extension", QStringLiteral("csv"));
  Click("PushButton1");  // the extension box cancelled
  // The extension is unchanged because AddFolder returns before storing an empty answer.
  EXPECT_EQ(Stored("Extension"), QStringLiteral("csv"));

  prompts_.text_answers = {QStringLiteral("*")};
  Click("PushButton1");  // the folder dialog cancelled
  EXPECT_EQ(Stored("Extension"), QStringLiteral("*"));
  // The last folder is written only once a folder is chosen, so the key is still absent.
  EXPECT_EQ(Stored("LastFolder"), QLatin1String(kAbsent));
  EXPECT_EQ(window_->Files().Count(), 0);
}

class DropTest : public AddFilesTest {
 protected:
  // Sends a drag of data over the list and drops it; whether it was taken.
  bool Drop(const QMimeData& data) {
    // Item views take drag and drop events on their viewport, so the events go there.
    QWidget* viewport = Find<QTreeView>("ListView1")->viewport();
    const QPoint where = viewport->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A refused drag-enter ends the drag, and no drop is sent.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }

  QMimeData* Urls(std::initializer_list<const char*> names) {
    QList<QUrl> urls;
    for (const char* name : names) urls.append(QUrl::fromLocalFile(Tree(name)));
    data_.setUrls(urls);
    return &data_;
  }

  QMimeData data_;
};

TEST_F(DropTest, DroppedFilesAndFoldersAreAddedInTheirOrder) {
  Create({"one/a.csv", "one/sub/b.txt", "one/~skip.txt", "two/c.log", "~loose.txt"});

  // Dropped paths keep their order: two's file first, then the loose "~" file, kept because it was
  // named itself, then one's files. "~skip.txt" inside a folder and the missing "gone.txt" are
  // left out.
  EXPECT_TRUE(Drop(*Urls({"two", "~loose.txt", "one", "gone.txt"})));

  EXPECT_EQ(Listed(), QStringList({"two/c.log", "~loose.txt", "one/a.csv", "one/sub/b.txt"}));
}

TEST_F(DropTest, ADragWithoutLocalFilesIsRefused) {
  data_.setText(QStringLiteral("just text"));
  EXPECT_FALSE(Drop(data_));
  // A URL that is not a local file is refused like plain text.
  data_.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
  EXPECT_FALSE(Drop(data_));
  EXPECT_EQ(window_->Files().Count(), 0);
}

// The window program started with files and folders: relative ones are
// taken from the working folder, after "--" an argument that begins with
// "-" is a path too, and they land in the list as a drop of them lands.
TEST_F(AddFilesTest, PathsOfTheCommandLineAreAddedAsDroppedInTheirOrder) {
  Create({"one.csv", "folder/b.txt", "folder/sub/c.txt", "folder/~skip.txt", "-dash.txt",
          "three.log"});
  const std::string folder = Tree("folder").toStdString();
  const char* argv[] = {"brindlewick", "one.csv",  folder.c_str(), "--",
                        "-dash.txt",   "gone.txt", "three.log"};
  const QString working_folder = QDir::currentPath();
  // Relative arguments resolve against the working folder, so it is set to the tree only while
  // PathArguments runs. It is set back before the ASSERT that could end the test.
  ASSERT_TRUE(QDir::setCurrent(Tree()));
  std::ostringstream err;
  const std::variant<QStringList, int> paths =
      PathArguments(static_cast<int>(std::size(argv)), argv, err);
  QDir::setCurrent(working_folder);
  ASSERT_TRUE(std::holds_alternative<QStringList>(paths));

  window_->AddDropped(std::get<QStringList>(paths));

  EXPECT_EQ(Listed(),
            QStringList({"one.csv", "folder/b.txt", "folder/sub/c.txt", "-dash.txt", "three.log"}));
  // The relative "one.csv" comes out absolute, formed from the working folder at parse time.
  EXPECT_EQ(window_->Files().PathAt(1), Tree("one.csv"));
  // Nothing was written as an error.
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace brindlewick
