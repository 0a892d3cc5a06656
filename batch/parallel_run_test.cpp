#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

// A run that edits several files at once must be the run of one file at a
// time in every way its caller can see: the same events in the same order,
// the same outputs.

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// Writes down what the run tells, with paths relative to the run's folder.
class RecordingListener : public BatchListener {
 public:
  explicit RecordingListener(const fs::path& root) : root_(root) {}

  void FileStarting(std::size_t index, std::size_t count, const fs::path& source) override {
    events.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + Shown(source));
  }
  void FileFailed(const fs::path& source, const std::string& reason) override {
    std::string shown_reason = reason;
    for (std::size_t at; (at = shown_reason.find(root_.string())) != std::string::npos;) {
      shown_reason.replace(at, root_.string().size(), "{root}");
    }
    events.push_back("failed " + Shown(source) + ": " + shown_reason);
  }
  void OutputReplaced(const fs::path& source, const fs::path& earlier_source) override {
    events.push_back("replaced " + Shown(earlier_source) + " by " + Shown(source));
  }

  std::vector<std::string> events;

 private:
  std::string Shown(const fs::path& path) const { return path.lexically_relative(root_).string(); }

  fs::path root_;
};

// Every file below root, by its relative path, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(root).string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

struct RunCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // relative path and bytes
  std::vector<std::string> sources;                        // relative paths, in order
  std::string output_folder;                               // relative path
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

// A run over many files whose sizes differ a thousandfold, so that later
// files are done before earlier ones. Each pair of neighbours has one
// output name, the first of every other pair being large, and every
// eleventh source is missing.
RunCase ManyFiles() {
  RunCase c{"ManyFilesOfMixedSizes", {}, {}, "out"};
  for (int i = 0; i < 120; ++i) {
    const std::string name = "in/d" + std::to_string(i % 3) + "/f" + std::to_string(i / 2) +
                             (i % 2 == 0 ? ".csv" : ".log");
    const std::size_t lines = i % 4 == 0 ? 40000 : 1 + static_cast<std::size_t>(i);
    std::string bytes;
    for (std::size_t line = 0; line < lines; ++line) bytes += "line " + std::to_string(i) + "\r\n";
    if (i % 11 != 10) c.files.emplace_back(name, bytes);
    c.sources.push_back(name);
  }
  return c;
}

class ParallelRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ParallelRunTest, TellsAndWritesWhatTheRunOfOneFileAtATimeDoes) {
  const RunCase& c = GetParam();
  const RequestFields fields{LineEditMode::EndOfLine, u";", u"", u""};
  std::vector<std::vector<std::string>> events;
  std::vector<std::map<std::string, std::string>> folders;
  std::vector<BatchResult> results;
  for (const std::size_t jobs : {1, 3}) {
    TemporaryFolder root;
    fs::create_directories(root / c.output_folder);
    for (const auto& [name, bytes] : c.files) {
      fs::create_directories((root / name).parent_path());
      WriteBytes(root / name, bytes);
    }
    std::vector<fs::path> sources;
    for (const std::string& source : c.sources) sources.push_back(root / source);
    RecordingListener listener(root.path());
    results.push_back(
        RunBatch(sources, root / c.output_folder, fields, listener, DefaultFileSystem(), jobs));
    events.push_back(listener.events);
    folders.push_back(FilesBelow(root.path()));
  }
  EXPECT_EQ(events[1], events[0]);
  EXPECT_TRUE(folders[1] == folders[0]) << "the folders differ";
  EXPECT_EQ(results[1].written, results[0].written);
  EXPECT_EQ(results[1].failed, results[0].failed);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ParallelRunTest,
    testing::Values(ManyFiles(),
                    // The output folder holds the sources: outputs that would replace
                    // unread sources, a source edited in place and listed again, a later
                    // source replacing an output already read.
                    RunCase{"OwnSources",
                            {{"in/a.csv", "csv"},
                             {"in/a.txt", "txt"},
                             {"in/b.txt", "b"},
                             {"in/c.log", "log"},
                             {"in/c.csv", "csv"},
                             {"in/d.txt", "d"},
                             {"in/d.csv", "dcsv"}},
                            {"in/a.csv", "in/a.txt", "in/b.txt", "in/c.log", "in/b.txt", "in/c.csv",
                             "in/d.txt", "in/d.csv", "in/a.txt"},
                            "in"}),
    RowName());

}  // namespace
}  // namespace brindlewick
