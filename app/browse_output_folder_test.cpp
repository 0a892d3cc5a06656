/*
 * Checks that the output folder button puts the chosen folder, with exactly one final separator,
 * in the output box and the stored setting. It also checks that each dialog starts at the stored
 * last folder, and that a cancel leaves the box alone.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

class BrowseOutputFolderTest : public MainWindowTest {
 protected:
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
};

TEST_F(BrowseOutputFolderTest, SetsTheChosenFolderWithOneFinalSeparator) {
  ShowWindow();
  Store("LastFolder", QStringLiteral("/scanned"));
  const struct {
    const char* chosen;
    const char* output;
  } cases[] = {{"/srv/out", "/srv/out/"}, {"/srv/out/", "/srv/out/"}, {"/", "/"}};
  for (const auto& c : cases) {
    prompts_.folder_answers = {QLatin1String(c.chosen)};
    Click("PushButton5");
    EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QLatin1String(c.output)) << c.chosen;
    EXPECT_EQ(Stored("Output Folder"), QLatin1String(c.output)) << c.chosen;
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("/scanned")) << c.chosen;
  }
  // Only the last choice, the root, remains recorded, yet every dialog started at "/scanned",
  // because the start is read from LastFolder and the choice written to LastFolderDot.
  EXPECT_EQ(Stored("LastFolderDot"), QStringLiteral("/"));

  Click("PushButton5");  // cancelled
  EXPECT_EQ(Find<QLineEdit>("Text9")->text(), QStringLiteral("/"));
}

}  // namespace
}  // namespace brindlewick
