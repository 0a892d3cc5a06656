/*
 * Drives the main window's preview through the keyboard and the option boxes. It checks where the
 * preview opens, what it shows on both sides and how it follows edited options. It also checks
 * that a large file is cut at whole lines and what the preview says with nothing selected. Each
 * test writes its file into a fresh temporary folder and adds it to the file list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTreeView>

#include "app/preview_window.h"
#include "app/testing/main_window_fixture.h"
#include "engine/testing/test_files.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

class PreviewTest : public MainWindowTest {
 protected:
  void SetUp() override { ShowWindow(); }

  void ListAndSelect(const char* name, std::string_view bytes) {
    WriteBytes(folder_ / name, bytes);
    window_->Files().AppendPath(TextOfPath(folder_ / name));
    // Count() names the row just appended, since rows count from 1 and the preview's source reads
    // 0 as no selection.
    window_->Files().Select(window_->Files().Count());
  }

  PreviewWindow* OpenPreview() {
    // Ctrl+P opens the preview, which is then found by the object name it sets.
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::ControlModifier);
    auto* preview = window_->findChild<PreviewWindow*>(QStringLiteral("Preview"));
    EXPECT_NE(preview, nullptr);
    EXPECT_TRUE(preview != nullptr && preview->isVisible());
    return preview;
  }

  TemporaryFolder folder_;
};

TEST_F(PreviewTest, OpensBesideTheWindowNeverOverIt) {
  ListAndSelect("a.csv", "one\r\ntwo");
  const QRect screen = window_->screen()->availableGeometry();
  // The second case puts the window's right frame edge on the screen's right edge, leaving room
  // only on its left.
  const struct {
    const char* name;
    QPoint window_at;
    bool right;
  } cases[] = {
      {"room on the right", screen.topLeft(), true},
      {"room on the left only", QPoint(screen.right() + 1 - window_->frameGeometry().width(), 0),
       false},
  };
  for (const auto& c : cases) {
    window_->move(c.window_at);
    PreviewWindow* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    const QRect window = window_->frameGeometry();
    const QRect placed = preview->frameGeometry();
    EXPECT_FALSE(placed.intersects(window)) << c.name;
    EXPECT_EQ(c.right ? placed.left() > window.right() : placed.right() < window.left(), true)
        << c.name;
    EXPECT_EQ(placed.top(), window.top()) << c.name;
    EXPECT_TRUE(screen.contains(placed)) << c.name;
    // Hidden between cases so that the next OpenPreview places the same reused window again.
    preview->hide();
  }
}

TEST_F(PreviewTest, ShowsTheSelectedFileAsTheOptionsWouldWriteItAndFollowsThem) {
  ListAndSelect("a.csv", "one\r\ntwo");
  Find<QLineEdit>("Text1")->setText(QStringLiteral(";"));
  EXPECT_TRUE(Find<QTreeView>("ListView1")
                  ->actions()
                  .contains(Find<QAction>("PreviewAction")));  // the list's context menu offers it

  PreviewWindow* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  // The source's CR LF is shown by name, followed by a real line feed. In the output, ";" ends
  // each line, and the last line gains a CR LF as well.
  EXPECT_EQ(preview->SourceShown(), QStringLiteral("oneCR LF\ntwo"));
  EXPECT_EQ(preview->OutputShown(), QStringLiteral("one;CR LF\ntwo;CR LF"));
  EXPECT_TRUE(
      preview->Summary().endsWith(QStringLiteral("Read as ASCII; would be written as UTF-8.")));

  QRadioButton* option3 = Find<QRadioButton>("Option3");
  QTest::mouseClick(option3, Qt::LeftButton, {}, QPoint(6, option3->height() / 2));
  Find<QLineEdit>("Text3")->setText(QStringLiteral("|"));
  Find<QLineEdit>("Text4")->setText(QStringLiteral("1"));
  // Position 1 puts "|" after the first character of each line.
  EXPECT_EQ(preview->OutputShown(), QStringLiteral("o|neCR LF\nt|woCR LF"));

  Find<QLineEdit>("Text4")->setText(QStringLiteral("x"));
  EXPECT_TRUE(
      preview->Summary().endsWith(QStringLiteral("Character Position must be numeric value.")));
  // The preview writes nothing: the folder still holds only the source.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.csv"});
}

TEST_F(PreviewTest, ALargeFileShowsItsFirstWholeLinesOnBothSides) {
  // About 200,000 bytes of 12-byte lines, more than the preview shows whole.
  std::string big;
  while (big.size() < 200'000) big += "0123456789\r\n";
  ListAndSelect("big.txt", big);
  Find<QLineEdit>("Text1")->setText(QStringLiteral("!"));

  PreviewWindow* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  const QStringList source = preview->SourceShown().split('\n', Qt::SkipEmptyParts);
  const QStringList output = preview->OutputShown().split('\n', Qt::SkipEmptyParts);
  // Equal line counts show that both sides are cut after the same whole line.
  EXPECT_EQ(source.size(), output.size());
  EXPECT_EQ(output.last(), QStringLiteral("0123456789!CR LF"));
  EXPECT_TRUE(preview->Summary().endsWith(QStringLiteral("Only the first lines are shown.")));
}

TEST_F(PreviewTest, WithoutASelectedFileItSaysSo) {
  PreviewWindow* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Summary(), QStringLiteral("Select a file in the list to preview it."));
}

}  // namespace
}  // namespace brindlewick
