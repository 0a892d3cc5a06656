/*
 * Checks the Load Samples button against a program folder holding two empty sample files. Two
 * clicks list each file once and ask twice, opening the folder only after the Yes answer. When no
 * folder can be opened, a message names the folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include "app/testing/main_window_fixture.h"
#include "samples/sample_files.h"

namespace brindlewick {
namespace {

using LoadSamplesTest = MainWindowTest;

TEST_F(LoadSamplesTest, AddsEachSampleOnceAndAsksEveryTimeWhetherToOpenTheirFolder) {
  const QString samples = program_folder_.filePath(QStringLiteral("Samples"));
  ASSERT_TRUE(QDir().mkpath(samples));
  for (const char* name : {"a.csv", "b.txt"}) {
    QFile file(samples + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Records the list from the test's program folder, yielding through processEvents.
  record_sample_list_ = [this] {
    RecordSampleList(program_folder_.path(), settings_, [] { QCoreApplication::processEvents(); });
  };
  MainWindow& window = ShowWindow();
  // The answers are used in order: No for the first click, Yes for the second.
  prompts_.yes_no_answers = {false, true};

  for (int click = 0; click < 2; ++click) {
    QTest::mouseClick(Find<QPushButton>("PushButton3"), Qt::LeftButton);
  }

  QStringList listed;
  for (int i = 1; i <= window.Files().Count(); ++i) listed.append(window.Files().PathAt(i));
  // Sorted so that only which files are listed is compared, not their order.
  listed.sort();
  EXPECT_EQ(listed, QStringList({samples + "/a.csv", samples + "/b.txt"}));
  const ShownMessage question{QStringLiteral("?Brindlewick"),
                              QLatin1String(kOpenSampleFolderQuestion), MessageIcon::None};
  EXPECT_EQ(prompts_.shown, (std::vector<ShownMessage>{question, question}));
  EXPECT_EQ(prompts_.opened_folders, QStringList({samples}));

  prompts_.can_open_folders = false;
  prompts_.yes_no_answers = {true};
  QTest::mouseClick(Find<QPushButton>("PushButton3"), Qt::LeftButton);
  EXPECT_EQ(prompts_.shown.back(),
            (ShownMessage{QStringLiteral("Brindlewick"),
                          QStringLiteral("No program to show folders was found, so the folder ") +
                              samples + QStringLiteral(" could not be opened."),
                          MessageIcon::None}));
}

}  // namespace
}  // namespace brindlewick
