#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/request_check.h"
#include "cli/child_process.h"
#include "cli/exit_status.h"
#include "engine/test_files.h"

// These tests run the built brindlewick-batch. In arguments, "{src}" and
// "{out}" stand for a source folder and an empty output folder; in what the
// program prints, those folders are written back as "{src}" and "{out}".

namespace brindlewick {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Eq;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Matcher;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string Line(const char* message) { return std::string(message) + "\n"; }

class ProgramTest : public testing::Test {
 protected:
  ProgramOutcome Run(std::vector<std::string> arguments) const {
    for (std::string& argument : arguments) {
      ReplaceAll(argument, "{src}", src_.path().string());
      ReplaceAll(argument, "{out}", out_.path().string());
    }
    ProgramOutcome outcome = RunProgram(BRINDLEWICK_BATCH_PROGRAM, arguments);
    for (std::string* printed : {&outcome.out, &outcome.err}) {
      ReplaceAll(*printed, src_.path().string(), "{src}");
      ReplaceAll(*printed, out_.path().string(), "{out}");
    }
    return outcome;
  }

  TemporaryFolder src_;
  TemporaryFolder out_;
};

// One source edited into one output; the program appends -o and the source.
struct EditCase {
  std::string_view source;
  std::vector<std::string> options;
  std::string_view output;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.options) << " on "
      << testing::PrintToString(std::string(c.source));
}

class EditTest : public ProgramTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, WritesTheEditedSourceByteForByte) {
  const EditCase& c = GetParam();
  WriteBytes(src_ / "lines.csv", c.source);
  std::vector<std::string> arguments = c.options;
  arguments.insert(arguments.end(), {"-o", "{out}", "{src}/lines.csv"});

  const ProgramOutcome outcome = Run(arguments);

  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.err, "");
  ASSERT_THAT(out_.Names(), ElementsAre("lines.txt"));
  EXPECT_EQ(ReadBytes(out_ / "lines.txt"), c.output);
}

constexpr std::string_view kThreeLines = "alpha\r\nbeta\r\ngamma";
constexpr std::string_view kTwoLinesAndBreak = "alpha\r\nbeta\r\n";
constexpr std::string_view kLineFeedOnly = "alpha\nbeta";

INSTANTIATE_TEST_SUITE_P(
    Modes, EditTest,
    testing::Values(
        EditCase{kThreeLines, {"-m", "1", "-t", ";"}, "alpha;\r\nbeta;\r\ngamma;\r\n"},
        EditCase{kThreeLines, {"-m", "start", "-t", "> "}, "> alpha\r\n> beta\r\n> gamma\r\n"},
        EditCase{
            kThreeLines, {"-m", "3", "-t", "--", "-p", "2"}, "al--pha\r\nbe--ta\r\nga--mma\r\n"},
        EditCase{kThreeLines,
                 {"--mode=position", "--text=--", "--position=5"},
                 "alpha--\r\nbeta--\r\ngamma--\r\n"},
        EditCase{
            kThreeLines, {"-m", "after", "-t", "*", "-c", "a"}, "a*lpha*\r\nbeta*\r\nga*mma*\r\n"},
        EditCase{
            kThreeLines, {"-m", "before", "-t", "*", "-c", "a"}, "*alph*a\r\nbet*a\r\ng*amm*a\r\n"},
        EditCase{kThreeLines, {"-m", "4", "-t", "*", "--chars", "A"}, "alpha\r\nbeta\r\ngamma\r\n"},
        EditCase{kTwoLinesAndBreak, {"-m", "end", "-t", ";"}, "alpha;\r\nbeta;\r\n;\r\n"},
        EditCase{kTwoLinesAndBreak, {"-m", "2", "-t", "> "}, "> alpha\r\n> beta\r\n> \r\n"},
        EditCase{
            kTwoLinesAndBreak, {"-m", "3", "-t", "--", "-p", "2"}, "al--pha\r\nbe--ta\r\n--\r\n"},
        EditCase{kLineFeedOnly, {"-m", "1", "-t", ";"}, "alpha\nbeta;\r\n"},
        EditCase{kLineFeedOnly, {"-m", "2", "-t", "> "}, "> alpha\nbeta\r\n"},
        EditCase{kLineFeedOnly, {"-m", "3", "-t", "--", "-p", "2"}, "al--pha\r\nbe--ta\r\n"},
        // A text that begins with "-", a position rounded half to even, and a
        // UTF-8 text written in the ANSI code page.
        EditCase{"a", {"--mode", "end", "--text=-x"}, "a-x\r\n"},
        EditCase{"abc", {"-m", "3", "-t", "-", "-p", "2.5"}, "ab-c\r\n"},
        EditCase{"a", {"-m", "1", "-t", "\xC3\xA9"}, "a\xE9\r\n"}));

// How a run ends: the exit status, what it prints, what it writes. The
// source folder holds a.csv and c.csv.
struct OutcomeCase {
  std::vector<std::string> arguments;
  int status;
  Matcher<const std::string&> err;
  std::vector<std::string> outputs;
  Matcher<const std::string&> out = IsEmpty();
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << testing::PrintToString(c.arguments); }

// A run that does nothing but print err.
OutcomeCase Refused(std::vector<std::string> arguments, Matcher<const std::string&> err) {
  return {std::move(arguments), kExitRefused, std::move(err), {}};
}

class OutcomeTest : public ProgramTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, EndsWithItsStatusAndMessages) {
  const OutcomeCase& c = GetParam();
  WriteBytes(src_ / "a.csv", "x");
  WriteBytes(src_ / "c.csv", "y");

  const ProgramOutcome outcome = Run(c.arguments);

  EXPECT_EQ(outcome.status, c.status);
  EXPECT_THAT(outcome.err, c.err);
  EXPECT_THAT(outcome.out, c.out);
  EXPECT_THAT(out_.Names(), ElementsAreArray(c.outputs));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OutcomeTest,
    testing::Values(
        OutcomeCase{{"-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/c.csv"},
                    kExitSuccess,
                    IsEmpty(),
                    {"a.txt", "c.txt"}},
        OutcomeCase{
            {"-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/b.csv", "{src}/c.csv"},
            kExitSomeFailed,
            Eq("{src}/b.csv: the file does not exist\n"),
            {"a.txt", "c.txt"}},
        OutcomeCase{{"-m", "3", "-t", "x", "--position=-1", "-o", "{out}", "{src}/a.csv"},
                    kExitSomeFailed,
                    testing::StartsWith("{src}/a.csv: "),
                    {}},
        OutcomeCase{{"-m", "3", "-t", "x", "-p", "3e9", "-o", "{out}", "{src}/a.csv"},
                    kExitSomeFailed,
                    Eq("{src}/a.csv: " + Line(kPositionOutOfRange)),
                    {}},
        // Refused requests: the mode's fields first, then the files, then
        // the output folder.
        Refused({"-m", "1", "-o", "{out}", "{src}/a.csv"}, Eq(Line(kForgotText))),
        Refused({"-m", "1", "-t", "", "-o", "{out}"}, Eq(Line(kForgotText))),
        Refused({"-m", "position", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotPosition))),
        Refused({"-m", "3", "-t", "x", "-p", "abc", "{src}/a.csv"}, Eq(Line(kPositionNotNumeric))),
        Refused({"-m", "before", "-t", "x", "-o", "{out}", "{src}/a.csv"}, Eq(Line(kForgotText))),
        Refused({"-m", "1", "-t", "x", "-o", "{out}"}, Eq(Line(kNoFilesAdded))),
        Refused({"-m", "1", "-t", "x", "-o", "{out}", "{out}"}, Eq(Line(kNoFilesAdded))),
        Refused({"-m", "1", "-t", "x", "{src}/a.csv"}, Eq(Line(kOutputFolderMissing))),
        Refused({"-m", "1", "-t", "x", "-o", "{out}/missing", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        Refused({"-m", "1", "-t", "x", "-o", "{src}/a.csv", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        // Wrong command lines.
        Refused({"-m", "6", "-t", "x", "-o", "{out}", "{src}/a.csv"}, HasSubstr("--mode")),
        Refused({"-t", "x", "-o", "{out}", "{src}/a.csv"}, HasSubstr("--mode")),
        Refused({"-m", "1", "-t", "x", "--bogus", "-o", "{out}", "{src}/a.csv"},
                HasSubstr("--bogus")),
        Refused({"-m", "1", "-t", "\xFF", "-o", "{out}", "{src}/a.csv"}, HasSubstr("UTF-8")),
        // Asking for no run.
        OutcomeCase{{"--help"}, kExitSuccess, IsEmpty(), {}, HasSubstr("Usage: brindlewick-batch")},
        OutcomeCase{{"--version"}, kExitSuccess, IsEmpty(), {}, Eq(BRINDLEWICK_VERSION "\n")}));

TEST_F(ProgramTest, TakesTheFilesOfAFolderLevelByLevel) {
  for (const char* name : {"b.csv", "a.csv", "z/c.csv", "m/d.csv", "m/deep/e.csv"}) {
    std::filesystem::create_directories((src_ / name).parent_path());
    WriteBytes(src_ / name, "x");
  }

  // Every file fails on the position, which lists them in the order taken.
  const ProgramOutcome outcome = Run({"-m", "3", "-t", "x", "-p", "3e9", "-o", "{out}", "{src}"});

  const std::string reason = Line(kPositionOutOfRange);
  EXPECT_EQ(outcome.status, kExitSomeFailed);
  EXPECT_EQ(outcome.err, "{src}/a.csv: " + reason + "{src}/b.csv: " + reason + "{src}/m/d.csv: " +
                             reason + "{src}/z/c.csv: " + reason + "{src}/m/deep/e.csv: " + reason);
  EXPECT_THAT(out_.Names(), IsEmpty());
}

}  // namespace
}  // namespace brindlewick
