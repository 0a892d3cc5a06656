/*
 * Tests the record-and-load round trip against a temporary program folder and an INI settings file
 * in a temporary folder, so no test touches the user's own settings. Each test records first and
 * then changes the folder or the list before loading, which shows that loading follows the stored
 * snapshot and not the folder as it is now.
 */
#include "samples/sample_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "engine/codec.h"
#include "engine/testing/test_files.h"
#include "filelist/path_text.h"
#include "filelist/testing/listed_paths.h"
#include "samples/scramble.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

using testing::UnorderedElementsAre;

class SampleFilesTest : public testing::Test {
 protected:
  // The Samples folder must exist before any test records it.
  SampleFilesTest() { std::filesystem::create_directory(program_ / "Samples"); }

  QString Program() const { return TextOfPath(program_.path()); }
  QString Sample(const char* name) const { return Program() + "/Samples/" + name; }
  // Each sample's content is its own name, so the files differ in content as well as in name.
  void AddSample(const char* name) { WriteBytes(program_ / "Samples" / name, name); }

  QTemporaryDir settings_folder_;
  TemporaryFolder program_;
  SettingsStore settings_{QSettings::IniFormat, settings_folder_.filePath("settings.ini")};
  FileList list_;
  // A yield that does nothing, for the tests that do not count calls.
  std::function<void()> no_yield_ = [] {};
};

TEST_F(SampleFilesTest, RecordsTheSampleFilesScrambledAndLoadsEachOnce) {
  AddSample("a.csv");
  AddSample(".hidden");
  AddSample("notes.txt");
  std::filesystem::create_directory(program_ / "Samples" / "sub");
  WriteBytes(program_ / "Samples" / "sub" / "deep.txt", "x");

  RecordSampleList(Program(), settings_, no_yield_);

  const QString stored = settings_.ReadSetting(QLatin1String(kSnapshotKey), QString());
  // Reverses the stored form by hand without the narrow-path decoding; the ASCII names used here
  // make both readings agree.
  const std::string list =
      UnscrambleText(EncodeAnsi(stored.toStdU16String()), kSampleListKey, no_yield_);
  // The hidden file is listed, while the sub-folder and its file are not.
  EXPECT_THAT(QString::fromStdString(list).split('|'),
              UnorderedElementsAre(Sample("a.csv"), Sample(".hidden"), Sample("notes.txt")));

  list_.AppendPath(Sample("NOTES.TXT"));  // another letter case is another path
  // Loading twice adds each sample only once, because the second load finds the first load's paths
  // already in the list.
  LoadSampleFiles(list_, settings_, no_yield_);
  LoadSampleFiles(list_, settings_, no_yield_);
  EXPECT_THAT(ListedPaths(list_), UnorderedElementsAre(Sample("NOTES.TXT"), Sample("a.csv"),
                                                       Sample(".hidden"), Sample("notes.txt")));
}

TEST_F(SampleFilesTest, ASampleRemovedLaterIsSkippedAndOneAddedLaterNeverLoads) {
  AddSample("a.csv");
  AddSample("b.csv");
  RecordSampleList(Program(), settings_, no_yield_);
  // Changes made after recording: a.csv is gone and c.csv is new, so only b.csv loads.
  std::filesystem::remove(program_ / "Samples" / "a.csv");
  AddSample("c.csv");

  LoadSampleFiles(list_, settings_, no_yield_);

  EXPECT_EQ(ListedPaths(list_), QStringList({Sample("b.csv")}));
}

TEST_F(SampleFilesTest, AnEmptyFolderStoresTheEmptyTextAndLoadsNothing) {
  RecordSampleList(Program(), settings_, no_yield_);
  // The default "absent" is not returned, which shows that the key was written with the empty
  // text.
  EXPECT_EQ(settings_.ReadSetting(QLatin1String(kSnapshotKey), QStringLiteral("absent")),
            QString());
  LoadSampleFiles(list_, settings_, no_yield_);
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(SampleFilesTest, PathsOutsideTheAnsiCodePageComeBackUnchanged) {
  // A name with characters outside an ANSI code page must still survive the whole StoredForm round
  // trip.
  AddSample("Ωmega ☃.txt");
  RecordSampleList(Program(), settings_, no_yield_);
  LoadSampleFiles(list_, settings_, no_yield_);
  EXPECT_EQ(ListedPaths(list_), QStringList({Sample("Ωmega ☃.txt")}));
}

}  // namespace
}  // namespace brindlewick
