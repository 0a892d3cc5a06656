/*
 * Runs RunBatch end to end on real temporary folders and checks what it writes, what it counts and
 * the order of the events its listener hears. The events are recorded as short lines, so each test
 * compares one list against the expected announcements, failures and replacements. Parametrized
 * rows cover stopping at each point, with one job and with two. They also cover runs whose output
 * folder holds their own sources, where no source may be overwritten before it is read, however
 * its path is spelled.
 */
#include "batch/batch_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/failure_reason.h"
#include "engine/testing/faulty_file_system.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what the run tells, one line an event.
class RecordingListener : public BatchListener {
 public:
  // Records index/count and the bare file name only, so the expected lines do not depend on the
  // temporary folder's path.
  void FileStarting(std::size_t index, std::size_t count,
                    const std::filesystem::path& source) override {
    events.push_back(std::to_string(index) + "/" + std::to_string(count) + " " +
                     source.filename().string());
  }
  void FileFailed(const std::filesystem::path& source, const std::string& reason) override {
    events.push_back("failed " + source.filename().string() + ": " + reason);
  }
  void OutputReplaced(const std::filesystem::path& source,
                      const std::filesystem::path& earlier_source) override {
    // The earlier source comes first, then the source whose output replaced it.
    events.push_back("replaced " + earlier_source.filename().string() + " by " +
                     source.filename().string());
  }

  std::vector<std::string> events;
};

class BatchRunTest : public testing::Test {
 protected:
  // Runs with the default of one job, writing into out_.
  BatchResult Run(const std::vector<std::filesystem::path>& sources, const RequestFields& fields,
                  FileSystem& files) {
    return RunBatch(sources, out_.path(), fields, listener_, files);
  }

  TemporaryFolder folder_;
  TemporaryFolder out_;
  RecordingListener listener_;
};

TEST_F(BatchRunTest, WritesEverySourceInOrderAndGoesOnAfterAFailure) {
  // a.csv has no line break at its end; the expected output shows that its last line is ended as
  // well, with CRLF.
  WriteBytes(folder_ / "a.csv", "x\r\ny");
  WriteBytes(folder_ / "b.log", "z");

  // The missing source sits between two good ones, to show that a failure neither stops the run
  // nor leaves any output.
  const BatchResult result = Run({folder_ / "a.csv", folder_ / "missing.csv", folder_ / "b.log"},
                                 {LineEditMode::EndOfLine, u";", u"", u""}, DefaultFileSystem());

  EXPECT_EQ(result.written, 2u);
  EXPECT_EQ(result.failed, 1u);
  EXPECT_THAT(listener_.events,
              ElementsAre("1/3 a.csv", "2/3 missing.csv",
                          "failed missing.csv: the file does not exist", "3/3 b.log"));
  // Each output takes its source's stem with .txt, so a.csv gives a.txt and b.log gives b.txt.
  EXPECT_EQ(ReadBytes(out_ / "a.txt"), "x;\r\ny;\r\n");
  EXPECT_EQ(ReadBytes(out_ / "b.txt"), "z;\r\n");
  // Only the two outputs exist; the missing source left nothing behind.
  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "b.txt"));
}

TEST_F(BatchRunTest, PositionOutsideTheInt32RangeFailsEveryFile) {
  WriteBytes(folder_ / "a.csv", "abc");
  WriteBytes(folder_ / "b.csv", "def");

  // 3e9 is above the 32-bit signed maximum of 2147483647, so every file fails for the same reason;
  // the run does not stop at the first failure.
  const BatchResult result =
      Run({folder_ / "a.csv", folder_ / "b.csv"}, {LineEditMode::AtPosition, u"-", u"3e9", u""},
          DefaultFileSystem());

  EXPECT_EQ(result.written, 0u);
  EXPECT_EQ(result.failed, 2u);
  const std::string reason = kPositionOutOfRange;
  EXPECT_THAT(listener_.events, ElementsAre("1/2 a.csv", "failed a.csv: " + reason, "2/2 b.csv",
                                            "failed b.csv: " + reason));
  // No output is written for a file whose position is refused.
  EXPECT_THAT(out_.Names(), IsEmpty());
}

TEST_F(BatchRunTest, WritesThroughTheGivenFileSystem) {
  WriteBytes(folder_ / "a.csv", "abc");
  // The expected reason is the no-space error, which only the wrapper produces here, so the run
  // must have written through the file system it was given.
  FaultyFileSystem full_disk(DefaultFileSystem());
  full_disk.disk_full_after = 2;

  const BatchResult result =
      Run({folder_ / "a.csv"}, {LineEditMode::EndOfLine, u";", u"", u""}, full_disk);

  EXPECT_EQ(result.failed, 1u);
  EXPECT_THAT(listener_.events,
              ElementsAre("1/1 a.csv", "failed a.csv: writing the output failed: " +
                                           SystemError(std::errc::no_space_on_device).message()));
  // The failed write leaves no output, not even a partial file.
  EXPECT_THAT(out_.Names(), IsEmpty());
}

TEST_F(BatchRunTest, ReplacesATxtSourceWhenTheOutputFolderIsItsOwn) {
  // The source is already a .txt inside out_, so its output name is the source itself.
  WriteBytes(out_ / "notes.txt", "one\r\ntwo");

  const BatchResult result = Run(
      {out_ / "notes.txt"}, {LineEditMode::BeginningOfLine, u"> ", u"", u""}, DefaultFileSystem());

  EXPECT_EQ(result.written, 1u);
  // Every original line got the prefix, so the source was read in full before it was replaced.
  EXPECT_EQ(ReadBytes(out_ / "notes.txt"), "> one\r\n> two\r\n");
  EXPECT_THAT(out_.Names(), ElementsAre("notes.txt"));
}

// A listener that lets the run begin so many files and then stops it.
class StoppingListener : public RecordingListener {
 public:
  explicit StoppingListener(std::size_t files_to_begin) : files_to_begin_(files_to_begin) {}
  // Counts the questions: the first files_to_begin answers are false and every later one is true.
  // With 2, the run begins a and b and stops at c.
  bool StopRequested() override { return asked_++ >= files_to_begin_; }

 private:
  std::size_t files_to_begin_;
  std::size_t asked_ = 0;
};

// With three files and files_to_begin 3, no fourth question is asked, so stopped is expected to
// stay false.
struct StopCase {
  const char* name;
  std::size_t jobs;
  std::size_t files_to_begin;
  bool stopped;
};

// gtest prints a row by its name alone.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopTest : public BatchRunTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, AStoppedRunLeavesExactlyTheOutputsOfTheFilesBegun) {
  const StopCase& c = GetParam();
  // Each file holds its own name, so the content of an output shows which source wrote it.
  const std::vector<std::string> names = {"a", "b", "c"};
  std::vector<std::filesystem::path> sources;
  for (const std::string& name : names) {
    WriteBytes(folder_ / (name + ".csv"), name);
    sources.push_back(folder_ / (name + ".csv"));
  }
  StoppingListener listener(c.files_to_begin);

  const BatchResult result =
      RunBatch(sources, out_.path(), {LineEditMode::EndOfLine, u";", u"", u""}, listener,
               DefaultFileSystem(), c.jobs);

  std::vector<std::string> events;
  std::vector<std::string> outputs;
  // The expected events and outputs are exactly those of the first files_to_begin sources, in
  // order. In the two-job rows this shows that files already begun are finished and reported after
  // the stop.
  for (std::size_t i = 0; i < c.files_to_begin; ++i) {
    events.push_back(std::to_string(i + 1) + "/3 " + names[i] + ".csv");
    outputs.push_back(names[i] + ".txt");
  }
  EXPECT_EQ(result.written, c.files_to_begin);
  EXPECT_EQ(result.failed, 0u);
  EXPECT_EQ(result.stopped, c.stopped);
  EXPECT_EQ(listener.events, events);
  // No output exists for a file that was never begun.
  EXPECT_EQ(out_.Names(), outputs);
  for (std::size_t i = 0; i < c.files_to_begin; ++i) {
    EXPECT_EQ(ReadBytes(out_ / outputs[i]), names[i] + ";\r\n");
  }
}

// The two-job rows stop after one file and after two, and in the last row not at all.
INSTANTIATE_TEST_SUITE_P(Cases, StopTest,
                         testing::Values(StopCase{"OneAtATimeBeforeTheFirst", 1, 0, true},
                                         StopCase{"OneAtATimeAfterTheSecond", 1, 2, true},
                                         StopCase{"TwoAtOnceAfterTheFirst", 2, 1, true},
                                         StopCase{"TwoAtOnceAfterTheSecond", 2, 2, true},
                                         StopCase{"TwoAtOnceNeverAsAllAreBegun", 2, 3, false}),
                         RowName());

// A run whose output folder holds its own sources: each row lists the
// sources by their names in that folder and what the folder holds after.
struct OwnSourcesCase {
  const char* name;
  std::vector<std::string> sources;
  std::vector<std::string> events;
  std::vector<std::pair<std::string, std::string>> after;
  // The output folder as the run is given it, in the folder; "" for the
  // folder itself.
  std::string output_folder;
};

void PrintTo(const OwnSourcesCase& c, std::ostream* out) { *out << c.name; }

class OwnSourcesTest : public BatchRunTest, public testing::WithParamInterface<OwnSourcesCase> {};

TEST_P(OwnSourcesTest, ARunNeverEatsItsOwnSources) {
  const OwnSourcesCase& c = GetParam();
  // All three stems share the output name a.txt, and a.txt is both a source and that output.
  WriteBytes(out_ / "a.csv", "csv");
  WriteBytes(out_ / "a.log", "log");
  WriteBytes(out_ / "a.txt", "txt");
  std::filesystem::create_directory(out_ / "sub");
  // deeper/link leads to sub, so deeper/link/.. is the folder itself, not
  // deeper as the spelling would have it.
  std::filesystem::create_directory(out_ / "deeper");
  std::error_code refused;
  // The relative target resolves from deeper, so the link leads to out_/sub.
  std::filesystem::create_directory_symlink("../sub", out_ / "deeper" / "link", refused);
  // Only the rows with Link in their name need the link; the other rows still run where links
  // cannot be made.
  if (refused && std::string(c.name).find("Link") != std::string::npos) {
    GTEST_SKIP() << "this system makes no links: " << refused.message();
  }
  std::vector<std::filesystem::path> sources;
  // Sources are joined onto out_ as they are spelled in the row, unresolved, so their ".." parts
  // and links reach RunBatch as written.
  for (const std::string& name : c.sources) sources.push_back(out_.path() / name);

  // An empty output_folder names out_ itself.
  RunBatch(sources, out_.path() / c.output_folder, {LineEditMode::EndOfLine, u";", u"", u""},
           listener_, DefaultFileSystem());

  std::vector<std::string> events;
  for (const std::string& event : listener_.events) {
    // Failure lines are cut at the colon, so the rows compare which file failed and not the
    // wording of the reason.
    if (!event.starts_with("failed"))
      events.push_back(event);
    else
      events.push_back(event.substr(0, event.find(':')));
  }
  EXPECT_EQ(events, c.events);
  // Only the listed files are checked; other files in the folder may hold anything.
  for (const auto& [name, bytes] : c.after) EXPECT_EQ(ReadBytes(out_ / name), bytes) << name;
}

// In each row a source that would be overwritten before it is read fails instead, and the expected
// contents of a.txt show which source wrote it.
INSTANTIATE_TEST_SUITE_P(Cases, OwnSourcesTest,
                         testing::Values(
                             // a.csv's output would replace a.txt before a.txt is read.
                             OwnSourcesCase{"OutputOfAnEarlierSourceWouldReplaceALaterOne",
                                            {"a.csv", "a.txt"},
                                            {"1/2 a.csv", "failed a.csv", "2/2 a.txt"},
                                            {{"a.txt", "txt;\r\n"}}},
                             // The same file three times, once spelled another way: edited once.
                             OwnSourcesCase{"OneFileListedThreeTimes",
                                            {"a.txt", "a.txt", "sub/../a.txt"},
                                            {"1/3 a.txt", "2/3 a.txt", "failed a.txt", "3/3 a.txt",
                                             "failed a.txt"},
                                            {{"a.txt", "txt;\r\n"}}},
                             // a.txt is read first, so the later a.csv may replace its output.
                             OwnSourcesCase{"ALaterSourceReplacesAnOutputAlreadyRead",
                                            {"a.txt", "a.csv"},
                                            {"1/2 a.txt", "2/2 a.csv", "replaced a.txt by a.csv"},
                                            {{"a.txt", "csv;\r\n"}}},
                             OwnSourcesCase{"TwoSourcesWithOneOutputNameTheLaterWins",
                                            {"a.csv", "a.log"},
                                            {"1/2 a.csv", "2/2 a.log", "replaced a.csv by a.log"},
                                            {{"a.txt", "log;\r\n"}}},
                             // Whatever the spelling, link or ".." that leads to a file, it is
                             // the same file.
                             OwnSourcesCase{"ALaterSourceSpelledThroughALinkAndDotDot",
                                            {"a.csv", "deeper/link/../a.txt"},
                                            {"1/2 a.csv", "failed a.csv", "2/2 a.txt"},
                                            {{"a.txt", "txt;\r\n"}}},
                             OwnSourcesCase{"TheOutputFolderSpelledThroughALinkAndDotDot",
                                            {"a.csv", "a.txt"},
                                            {"1/2 a.csv", "failed a.csv", "2/2 a.txt"},
                                            {{"a.txt", "txt;\r\n"}},
                                            "deeper/link/.."}),
                         RowName());

#ifdef _WIN32
// Windows takes names that differ by letter case alone for one file.
INSTANTIATE_TEST_SUITE_P(
    LetterCase, OwnSourcesTest,
    testing::Values(OwnSourcesCase{"OutputOfAnEarlierSourceWouldReplaceALaterOneSpelledOtherwise",
                                   {"A.CSV", "a.txt"},
                                   {"1/2 A.CSV", "failed A.CSV", "2/2 a.txt"},
                                   {{"a.txt", "txt;\r\n"}}},
                    OwnSourcesCase{"OneFileListedTwiceSpelledOtherwise",
                                   {"a.txt", "A.Txt"},
                                   {"1/2 a.txt", "2/2 A.Txt", "failed A.Txt"},
                                   {{"a.txt", "txt;\r\n"}}}),
    RowName());
#endif

}  // namespace
}  // namespace brindlewick
