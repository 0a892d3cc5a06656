#include "batch/dry_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// Every file below root, by its path relative to root, with its bytes; a
// folder shows as "<folder>".
std::map<std::string, std::string> TreeOf(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    tree[name] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
  }
  return tree;
}

// A run over sources in src/ and out/, into out/; each row names its
// sources relative to the root and what the dry run says of each.
struct DryRunCase {
  const char* name;
  std::vector<std::string> sources;
  std::vector<std::string> said;
  RequestFields fields = {LineEditMode::EndOfLine, u";", u"", u""};
};

void PrintTo(const DryRunCase& c, std::ostream* out) { *out << c.name; }

class DryRunTest : public testing::TestWithParam<DryRunCase> {
 protected:
  DryRunTest() {
    fs::create_directories(root_ / "src");
    fs::create_directories(root_ / "out/e.txt");
    for (const char* name : {"src/a.csv", "src/b.csv", "src/c.csv", "src/d.csv", "src/d.log",
                             "src/e.csv", "src/f.csv", "out/b.txt", "out/c.txt"}) {
      WriteBytes(root_ / name, name);
    }
    // UTF-16 with an odd number of bytes: a source no run can read.
    WriteBytes(root_ / "out/f.txt", std::string("\xFF\xFE") + "f");
  }

  // What the dry run says of one source, paths relative to the root.
  std::string Said(const fs::path& source, const DryRunOutcome& outcome) const {
    const std::string name = Relative(source);
    if (outcome.failure) return name + " fails: " + *outcome.failure;
    std::string said = name + " -> " + Relative(outcome.output) + ": ";
    switch (outcome.replaces) {
      case ReplacedFile::Nothing:
        return said + "new";
      case ReplacedFile::OtherFile:
        return said + "replaces a file";
      case ReplacedFile::OwnSource:
        return said + "replaces its own source";
      case ReplacedFile::SourceAlreadyRead:
        return said + "replaces a source already read";
      case ReplacedFile::EarlierOutput:
        return said + "replaces the output of " + Relative(*outcome.earlier_source);
    }
    return said;
  }

  std::string Relative(const fs::path& path) const {
    return path.lexically_relative(root_.path()).lexically_normal().generic_string();
  }

  TemporaryFolder root_;
};

TEST_P(DryRunTest, SaysWhatTheRunDoesAndWritesNothing) {
  const DryRunCase& c = GetParam();
  std::vector<fs::path> sources;
  for (const std::string& name : c.sources) sources.push_back(root_ / name);
  const fs::path out = root_ / "out";
  const std::map<std::string, std::string> before = TreeOf(root_.path());

  DryRun dry_run(sources);
  std::vector<DryRunOutcome> planned;
  std::vector<std::string> said;
  for (const fs::path& source : sources) {
    planned.push_back(dry_run.Process(source, out, c.fields));
    said.push_back(Said(source, planned.back()));
  }

  for (std::string& line : said) {
    for (std::size_t at; (at = line.find(root_.path().string())) != std::string::npos;) {
      line.replace(at, root_.path().string().size(), "{root}");
    }
    // Paths in the messages read with "/", whatever the platform's separator.
    std::replace(line.begin(), line.end(), static_cast<char>(fs::path::preferred_separator), '/');
  }
  EXPECT_EQ(said, c.said);
  EXPECT_EQ(TreeOf(root_.path()), before) << "the dry run wrote";
  // The run itself, source by source, fails where the dry run said it would,
  // replaces a file where it said so, and tells of the same replaced outputs.
  BatchSession session(sources);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const bool output_there = fs::exists(planned[i].output);
    const FileOutcome done = session.Process(sources[i], out, c.fields);
    EXPECT_EQ(done.failure, planned[i].failure) << c.sources[i];
    if (done.failure) continue;
    EXPECT_EQ(output_there, planned[i].replaces != ReplacedFile::Nothing) << c.sources[i];
    const bool other_source = planned[i].earlier_source != sources[i];
    EXPECT_EQ(done.replaced_output_of, other_source ? planned[i].earlier_source : std::nullopt)
        << c.sources[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DryRunTest,
    testing::Values(
        DryRunCase{"NewAndReplacedOutputs",
                   {"src/a.csv", "src/b.csv"},
                   {"src/a.csv -> out/a.txt: new", "src/b.csv -> out/b.txt: replaces a file"}},
        // A source in the output folder is edited in place; a later source
        // with the same output name replaces that output.
        DryRunCase{"OwnSourceThenALaterSourceWithItsName",
                   {"out/c.txt", "src/c.csv"},
                   {"out/c.txt -> out/c.txt: replaces its own source",
                    "src/c.csv -> out/c.txt: replaces the output of out/c.txt"}},
        DryRunCase{"OutputWouldReplaceASourceStillToBeRead",
                   {"src/c.csv", "out/c.txt"},
                   {"src/c.csv fails: skipped: its output {root}/out/c.txt would replace a "
                    "source that this run has yet to read",
                    "out/c.txt -> out/c.txt: replaces its own source"}},
        DryRunCase{"ASourceTheRunHasReplacedAlready",
                   {"out/c.txt", "out/../out/c.txt"},
                   {"out/c.txt -> out/c.txt: replaces its own source",
                    "out/c.txt fails: not edited again: this run already replaced the file with "
                    "the output of {root}/out/c.txt"}},
        DryRunCase{"TwoSourcesWithOneOutputName",
                   {"src/d.csv", "src/d.log"},
                   {"src/d.csv -> out/d.txt: new",
                    "src/d.log -> out/d.txt: replaces the output of src/d.csv"}},
        // out/f.txt cannot be read, so it stays as it is until src/f.csv's
        // output replaces it.
        DryRunCase{"FailuresThatShowBeforeWriting",
                   {"src/missing.csv", "out/f.txt", "src/e.csv", "src/f.csv"},
                   {"src/missing.csv fails: the file does not exist",
                    "out/f.txt fails: the file is UTF-16 but has an odd number of bytes, so its "
                    "last byte is no whole character",
                    "src/e.csv fails: the output path names a folder",
                    "src/f.csv -> out/f.txt: replaces a source already read"}},
        DryRunCase{"PositionOutsideTheInt32Range",
                   {"src/a.csv"},
                   {"src/a.csv fails: the character position is outside the range of a 32-bit "
                    "whole number"},
                   {LineEditMode::AtPosition, u"-", u"3e9", u""}},
        // A text that the source's encoding cannot hold.
        DryRunCase{"TextTheEncodingCannotHold",
                   {"src/a.csv", "out/f.txt"},
                   {"src/a.csv fails: \"\u03A9\" (U+03A9) in the text to insert cannot be "
                    "written: this file's output is Windows-1252, which has no such character",
                    "out/f.txt fails: the file is UTF-16 but has an odd number of bytes, so its "
                    "last byte is no whole character"},
                   {LineEditMode::EndOfLine, u"\u03A9", u"", u"", EncodingRule::Ansi}},
        // The window lets a negative position through to the engine.
        DryRunCase{"NegativePosition",
                   {"src/a.csv"},
                   {"src/a.csv fails: the character position -1 is negative"},
                   {LineEditMode::AtPosition, u"-", u"-1", u""}}),
    RowName());

}  // namespace
}  // namespace brindlewick
