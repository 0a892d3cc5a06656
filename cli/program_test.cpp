/*
 * Runs the built brindlewick-batch as a child process and checks its exit status, standard error,
 * standard output and the names it leaves in a fresh output folder. ProgramTest::Run swaps the
 * placeholders in both directions, so every expectation is a fixed string. EditTest rows edit one
 * source into one output and compare the bytes. OutcomeTest rows run against a source folder
 * holding a.csv and c.csv and check how the run ends; Refused builds the rows that stop with one
 * message and write nothing. Two plain tests check folder arguments against the folder scan's own
 * order, and the messages for folders that cannot be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/output_name.h"
#include "batch/request_check.h"
#include "cli/exit_status.h"
#include "cli/testing/child_process.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"
#include "filelist/folder_scan.h"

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

// Adds the line break that each one-line message ends with, as in Line(kForgotText).
std::string Line(const char* message) { return std::string(message) + "\n"; }

// The path separator narrowed to char: '/' on POSIX and '\\' on Windows, where the value is a
// wchar_t.
constexpr auto kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

class ProgramTest : public testing::Test {
 protected:
  // Takes the arguments by value, so a row's own strings stay untouched. Rows hold only
  // placeholders and never depend on where the temporary folders happen to be.
  ProgramOutcome Run(std::vector<std::string> arguments) const {
    for (std::string& argument : arguments) {
      ReplaceAll(argument, "{src}", src_.path().string());
      ReplaceAll(argument, "{out}", out_.path().string());
    }
    ProgramOutcome outcome = RunProgram(BRINDLEWICK_BATCH_PROGRAM, arguments);
    for (std::string* printed : {&outcome.out, &outcome.err}) {
      ReplaceAll(*printed, src_.path().string(), "{src}");
      ReplaceAll(*printed, out_.path().string(), "{out}");
      // The separator the program puts after the output folder: "\\" on
      // Windows.
      ReplaceAll(*printed, std::string("{out}") + kSeparator, "{out}/");
    }
    return outcome;
  }

  TemporaryFolder src_;
  TemporaryFolder out_;
};

// One source edited into one output; the program appends -o and the source.
struct EditCase {
  const char* name;
  // Written to src_/lines.csv exactly as given, with no line break added.
  std::string_view source;
  std::vector<std::string> options;
  // The exact bytes expected in lines.txt.
  std::string_view output;
};

// gtest finds this overload by argument-dependent lookup and shows a failing row as its options
// and source, e.g. ["-m", "1", "-t", ";"] on "a".
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.options) << " on "
      << testing::PrintToString(std::string(c.source));
}

class EditTest : public ProgramTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, WritesTheEditedSourceByteForByte) {
  const EditCase& c = GetParam();
  WriteBytes(src_ / "lines.csv", c.source);
  std::vector<std::string> arguments = c.options;
  // -o and the source go after the row's options, so every row is expected to write lines.txt from
  // lines.csv.
  arguments.insert(arguments.end(), {"-o", "{out}", "{src}/lines.csv"});

  const ProgramOutcome outcome = Run(arguments);

  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.err, "");
  // ASSERT rather than EXPECT: comparing the bytes of lines.txt only makes sense when it is the
  // one file written.
  ASSERT_THAT(out_.Names(), ElementsAre("lines.txt"));
  EXPECT_EQ(ReadBytes(out_ / "lines.txt"), c.output);
}

// Three lines, the last without a break. Each edited line is written with CRLF, so the output
// gains a final "\r\n" that the source lacked.
constexpr std::string_view kThreeLines = "alpha\r\nbeta\r\ngamma";
// Ends with a break, so an empty third line follows it, and that line gets the text as well, as
// the WithALastBreak rows show.
constexpr std::string_view kTwoLinesAndBreak = "alpha\r\nbeta\r\n";
// In the End and Start rows a bare line feed does not end a line, so "alpha\nbeta" is one line
// that gains one text and one CRLF. Under --line-breaks any, each bare line feed ends a line and
// keeps its own break.
constexpr std::string_view kLineFeedOnly = "alpha\nbeta";

INSTANTIATE_TEST_SUITE_P(
    Modes, EditTest,
    testing::Values(
        EditCase{
            "EndByNumber", kThreeLines, {"-m", "1", "-t", ";"}, "alpha;\r\nbeta;\r\ngamma;\r\n"},
        EditCase{"StartByName",
                 kThreeLines,
                 {"-m", "start", "-t", "> "},
                 "> alpha\r\n> beta\r\n> gamma\r\n"},
        EditCase{"PositionByNumber",
                 kThreeLines,
                 {"-m", "3", "-t", "--", "-p", "2"},
                 "al--pha\r\nbe--ta\r\nga--mma\r\n"},
        EditCase{"PositionByLongOptions",
                 kThreeLines,
                 {"--mode=position", "--text=--", "--position=5"},
                 "alpha--\r\nbeta--\r\ngamma--\r\n"},
        EditCase{"AfterCharacters",
                 kThreeLines,
                 {"-m", "after", "-t", "*", "-c", "a"},
                 "a*lpha*\r\nbeta*\r\nga*mma*\r\n"},
        EditCase{"BeforeCharacters",
                 kThreeLines,
                 {"-m", "before", "-t", "*", "-c", "a"},
                 "*alph*a\r\nbet*a\r\ng*amm*a\r\n"},
        EditCase{"CharactersKeepTheirCase",
                 kThreeLines,
                 {"-m", "4", "-t", "*", "--chars", "A"},
                 "alpha\r\nbeta\r\ngamma\r\n"},
        EditCase{"EndWithALastBreak",
                 kTwoLinesAndBreak,
                 {"-m", "end", "-t", ";"},
                 "alpha;\r\nbeta;\r\n;\r\n"},
        EditCase{"StartWithALastBreak",
                 kTwoLinesAndBreak,
                 {"-m", "2", "-t", "> "},
                 "> alpha\r\n> beta\r\n> \r\n"},
        EditCase{"PositionWithALastBreak",
                 kTwoLinesAndBreak,
                 {"-m", "3", "-t", "--", "-p", "2"},
                 "al--pha\r\nbe--ta\r\n--\r\n"},
        EditCase{"EndWithLineFeedsOnly", kLineFeedOnly, {"-m", "1", "-t", ";"}, "alpha\nbeta;\r\n"},
        EditCase{
            "StartWithLineFeedsOnly", kLineFeedOnly, {"-m", "2", "-t", "> "}, "> alpha\nbeta\r\n"},
        EditCase{"PositionWithLineFeedsOnly",
                 kLineFeedOnly,
                 {"-m", "3", "-t", "--", "-p", "2"},
                 "al--pha\r\nbe--ta\r\n"},
        // A text that begins with "-", a position rounded half to even.
        EditCase{"TextBeginningWithADash", "a", {"--mode", "end", "--text=-x"}, "a-x\r\n"},
        EditCase{
            "PositionRoundedHalfToEven", "abc", {"-m", "3", "-t", "-", "-p", "2.5"}, "ab-c\r\n"}),
    RowName());

// "a" and an inserted "\u00E9" in the platform's encoding for ASCII sources.
#ifdef _WIN32
constexpr std::string_view kEAcuteAfterAscii = "a\xE9\r\n";
#else
// The form Utf8IntoAscii expects: the ASCII source "a" gets the inserted character as these two
// UTF-8 bytes, followed by CRLF.
constexpr std::string_view kEAcuteAfterAscii = "a\xC3\xA9\r\n";
#endif

// What is inserted keeps the source's encoding: UTF-8 into ASCII and UTF-8,
// Windows-1252 into Windows-1252 or whatever --encoding ansi reads.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EditTest,
    testing::Values(
        EditCase{"Utf8IntoAscii", "a", {"-m", "1", "-t", "\xC3\xA9"}, kEAcuteAfterAscii},
        EditCase{
            "AnsiAsAsked", "a", {"-m", "1", "-t", "\xC3\xA9", "--encoding", "ansi"}, "a\xE9\r\n"},
        EditCase{"Windows1252IntoWindows1252",
                 "caf\xE9",
                 {"-m", "1", "-t", "\xC3\xA9"},
                 "caf\xE9\xE9\r\n"},
        EditCase{"PositionCountsUtf8Characters",
                 "caf\xC3\xA9s",
                 {"-m", "3", "-t", "|", "-p", "4"},
                 "caf\xC3\xA9|s\r\n"},
        EditCase{"PositionCountsAnsiBytes",
                 "caf\xC3\xA9s",
                 {"-m", "3", "-t", "|", "-p", "4", "--encoding=ansi"},
                 "caf\xC3|\xA9s\r\n"},
        EditCase{"Utf8AsAskedKeepsOtherBytes",
                 "\xE9x",
                 {"-m", "3", "-t", "\xC3\xA9", "-p", "1", "--encoding", "utf-8"},
                 "\xE9\xC3\xA9x\r\n"}),
    RowName());

// --line-breaks any: the lines that sed sees, each with its own break.
INSTANTIATE_TEST_SUITE_P(LineBreaks, EditTest,
                         testing::Values(EditCase{"AnyBreakAtEnd",
                                                  "alpha\nbeta\n",
                                                  {"-m", "end", "-t", ";", "--line-breaks", "any"},
                                                  "alpha;\nbeta;\n"},
                                         EditCase{"AnyBreakAtStart",
                                                  "alpha\r\nbeta",
                                                  {"-m", "2", "-t", "> ", "--line-breaks=any"},
                                                  "> alpha\r\n> beta"},
                                         EditCase{"CrLfOnlyAsAsked",
                                                  "alpha\nbeta\n",
                                                  {"-m", "end", "-t", ";", "--line-breaks", "crlf"},
                                                  "alpha\nbeta\n;\r\n"}),
                         RowName());

// How a run ends: the exit status, what it prints, what it writes. The
// source folder holds a.csv and c.csv.
struct OutcomeCase {
  const char* name;
  // Passed through Run, so rows may use {src} and {out}.
  std::vector<std::string> arguments;
  int status;
  // Matched against the whole standard error, after the folder paths are written back as {src} and
  // {out}.
  Matcher<const std::string&> err;
  // Names expected in the output folder, compared in order by ElementsAreArray; an empty list
  // means nothing may be written.
  std::vector<std::string> outputs;
  // Defaults to an empty standard output; only the help, version and dry-run rows set it.
  Matcher<const std::string&> out = IsEmpty();
};

// Failure messages show a row by its arguments, with the placeholders still unswapped.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << testing::PrintToString(c.arguments); }

// The row of a run that does nothing but print err.
OutcomeCase Refused(const char* name, std::vector<std::string> arguments,
                    Matcher<const std::string&> err) {
  // A refused row expects kExitRefused and no output files, and through the default it also
  // expects an empty standard output.
  return {name, std::move(arguments), kExitRefused, std::move(err), {}};
}

class OutcomeTest : public ProgramTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, EndsWithItsStatusAndMessages) {
  const OutcomeCase& c = GetParam();
  // One-byte sources with no break, so a.txt and c.txt get written whenever a row gets that far.
  WriteBytes(src_ / "a.csv", "x");
  WriteBytes(src_ / "c.csv", "y");

  const ProgramOutcome outcome = Run(c.arguments);

  EXPECT_EQ(outcome.status, c.status);
  EXPECT_THAT(outcome.err, c.err);
  EXPECT_THAT(outcome.out, c.out);
  // The output folder must match the list exactly, so a refused run or a dry run that writes even
  // one file fails here.
  EXPECT_THAT(out_.Names(), ElementsAreArray(c.outputs));
}

// A missing b.csv between two good files fails only itself: a.txt and c.txt are written and the
// status is kExitSomeFailed. With no text and no files, the missing text is reported. A before
// mode without -c also reports kForgotText. An output path that names a file counts as a missing
// folder. U+03A9 has no byte in Windows-1252, so under --encoding ansi each file fails on its own,
// with its own line.
INSTANTIATE_TEST_SUITE_P(
    Runs, OutcomeTest,
    testing::Values(
        OutcomeCase{"TwoFilesEdited",
                    {"-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/c.csv"},
                    kExitSuccess,
                    IsEmpty(),
                    {"a.txt", "c.txt"}},
        OutcomeCase{
            "MissingFileNamed",
            {"-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/b.csv", "{src}/c.csv"},
            kExitSomeFailed,
            Eq("{src}/b.csv: the file does not exist\n"),
            {"a.txt", "c.txt"}},
        // Refused requests: the mode's fields first, then the files, then
        // the output folder.
        Refused("NoText", {"-m", "1", "-o", "{out}", "{src}/a.csv"}, Eq(Line(kForgotText))),
        Refused("EmptyTextBeforeNoFiles", {"-m", "1", "-t", "", "-o", "{out}"},
                Eq(Line(kForgotText))),
        Refused("NoPosition", {"-m", "position", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotPosition))),
        Refused("PositionNotNumeric",
                {"-m", "3", "-t", "x", "-p", "abc", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kPositionNotNumeric))),
        Refused("NoCharacters", {"-m", "before", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotText))),
        Refused("NoFiles", {"-m", "1", "-t", "x", "-o", "{out}"}, Eq(Line(kNoFilesAdded))),
        Refused("EmptyFolderGivesNoFiles", {"-m", "1", "-t", "x", "-o", "{out}", "{out}"},
                Eq(Line(kNoFilesAdded))),
        Refused("MissingOutputFolder", {"-m", "1", "-t", "x", "-o", "{out}/missing", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        Refused("OutputFolderIsAFile", {"-m", "1", "-t", "x", "-o", "{src}/a.csv", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        // Wrong command lines.
        Refused("UnknownMode", {"-m", "6", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                HasSubstr("--mode")),
        Refused("NoMode", {"-t", "x", "-o", "{out}", "{src}/a.csv"}, HasSubstr("--mode")),
        Refused("UnknownOption", {"-m", "1", "-t", "x", "--bogus", "-o", "{out}", "{src}/a.csv"},
                HasSubstr("--bogus")),
        Refused("UnknownEncoding",
                {"-m", "1", "-t", "x", "--encoding", "latin-1", "-o", "{out}", "{src}/a.csv"},
                HasSubstr("--encoding")),
        Refused("UnknownLineBreaks",
                {"-m", "1", "-t", "x", "--line-breaks", "lf", "-o", "{out}", "{src}/a.csv"},
                HasSubstr("--line-breaks")),
        // A character that the output cannot hold fails its file.
        OutcomeCase{
            "CharacterTheOutputCannotHold",
            {"-m", "1", "-t", "\xCE\xA9", "--encoding", "ansi", "-o", "{out}", "{src}/a.csv",
             "{src}/c.csv"},
            kExitSomeFailed,
            Eq("{src}/a.csv: \"\xCE\xA9\" (U+03A9) in the text to insert cannot be "
               "written: this file's output is Windows-1252, which has no such character\n"
               "{src}/c.csv: \"\xCE\xA9\" (U+03A9) in the text to insert cannot be "
               "written: this file's output is Windows-1252, which has no such character\n"),
            {}},
        // Asking for no run.
        OutcomeCase{
            "Help", {"--help"}, kExitSuccess, IsEmpty(), {}, HasSubstr("Usage: brindlewick-batch")},
        OutcomeCase{
            "Version", {"--version"}, kExitSuccess, IsEmpty(), {}, Eq(BRINDLEWICK_VERSION "\n")}),
    RowName());

#ifndef _WIN32
// An argument that is no UTF-8: POSIX passes bytes, Windows only UTF-16 text.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, OutcomeTest,
    testing::Values(Refused("TextNotUtf8", {"-m", "1", "-t", "\xFF", "-o", "{out}", "{src}/a.csv"},
                            HasSubstr("UTF-8"))),
    RowName());
#endif

// Ends the messages about how the command line is written, such as a missing -o, a bad --jobs or a
// misplaced -; refusals of the request's values end after their one line. In the rows below, a
// position is quoted as typed, so " 3e9" keeps its leading space. -3e9 is reported as negative
// rather than out of range. 1e400, past any double, is out of range. Control characters in a name
// are quoted shell-style, so a line feed shows as $'\n' and the escape byte as $'\033'.
const std::string kRunWithHelp = "Run with --help for more information.\n";

// The mends of the command line: an empty "--name=" value is empty, -o is
// required, a position the run cannot use is refused up front and quoted
// as typed, and names with control characters are quoted as ls quotes them.
INSTANTIATE_TEST_SUITE_P(
    Mends, OutcomeTest,
    testing::Values(
        Refused("EmptyTextValue", {"-m", "end", "--text=", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotText))),
        Refused("EmptyTextValueAfterOutput",
                {"-o", "{out}", "-m", "end", "--text=", "{src}/a.csv", "{src}/c.csv"},
                Eq(Line(kForgotText))),
        Refused("EmptyCharactersValue",
                {"-m", "after", "-t", "x", "--chars=", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotText))),
        Refused("EmptyPositionValue",
                {"-m", "3", "-t", "x", "--position=", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotPosition))),
        Refused("EmptyOutputValue", {"-m", "1", "-t", "x", "--output=", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        // After "--" every argument is a path.
        OutcomeCase{"PathsAfterDoubleDash",
                    {"-m", "1", "-t", "x", "-o", "{out}", "--", "--text=", "{src}/a.csv"},
                    kExitSomeFailed,
                    Eq("--text=: the file does not exist\n"),
                    {"a.txt"}},
        Refused("OutputRequired", {"-m", "1", "-t", "x", "{src}/a.csv"},
                Eq("-o DIR is required\n" + kRunWithHelp)),
        Refused("NegativeFractionPosition",
                {"-m", "3", "-t", "x", "-p", "-1.5", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \"-1.5\" is negative; it must be 0 or more."))),
        Refused("NegativePosition",
                {"-m", "3", "-t", "x", "--position=-1", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \"-1\" is negative; it must be 0 or more."))),
        Refused("NegativePositionBeyondInt32",
                {"-m", "3", "-t", "x", "-p", "-3e9", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \"-3e9\" is negative; it must be 0 or more."))),
        Refused("PositionBeyondInt32QuotedAsTyped",
                {"-m", "3", "-t", "x", "-p", " 3e9", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \" 3e9\" is outside the range of a 32-bit whole "
                        "number."))),
        Refused("PositionRoundedBeyondInt32",
                {"-m", "3", "-t", "x", "-p", "2147483647.5", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \"2147483647.5\" is outside the range of a 32-bit "
                        "whole number."))),
        // The fields are checked first; a position that rounds to 0 runs.
        Refused("FieldsCheckedBeforePosition",
                {"-m", "3", "-p", "-1", "-o", "{out}", "{src}/a.csv"}, Eq(Line(kForgotText))),
        OutcomeCase{"PositionRoundedToZero",
                    {"-m", "3", "-t", "x", "-p", "-0.5", "-o", "{out}", "{src}/a.csv"},
                    kExitSuccess,
                    IsEmpty(),
                    {"a.txt"}},
        OutcomeCase{"ControlCharactersQuoted",
                    {"-m", "1", "-t", "x", "-o", "{out}", "{src}/new\nline\x1B[2J.csv"},
                    kExitSomeFailed,
                    Eq("'{src}/new'$'\\n''line'$'\\033''[2J.csv': the file does not exist\n"),
                    {}},
        Refused("EmptyExtension", {"-m", "1", "-t", "x", "-e", "", "-o", "{out}", "{src}"},
                HasSubstr("--extension")),
        Refused("PositionOverflowingADouble",
                {"-m", "3", "-t", "x", "-p", "1e400", "-o", "{out}", "{src}/a.csv"},
                Eq(Line("Character Position \"1e400\" is outside the range of a 32-bit whole "
                        "number."))),
        OutcomeCase{"EmptyArgument",
                    {"-m", "1", "-t", "x", "-o", "{out}", "", "{src}/a.csv"},
                    kExitSomeFailed,
                    Eq("'': an empty argument names no file\n"),
                    {"a.txt"}},
        // Jobs: a count in the program's own words, and no more workers
        // than files.
        Refused("NoJobs", {"-j", "0", "-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                Eq("--jobs: 0 jobs would edit nothing; give 1 or more\n" + kRunWithHelp)),
        Refused("JobsNotANumber", {"-j", "two", "-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv"},
                Eq("--jobs: \"two\" is no number of jobs; give a whole number from 1 on\n" +
                   kRunWithHelp)),
        Refused("JobsBeyondCounting",
                {"-j", "99999999999999999999999", "-m", "1", "-t", "x", "-o", "{out}",
                 "{src}/a.csv"},
                Eq("--jobs: \"99999999999999999999999\" is more jobs than can be counted\n" +
                   kRunWithHelp)),
        OutcomeCase{
            "MoreJobsThanFiles",
            {"-j", "100000", "-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/c.csv"},
            kExitSuccess,
            IsEmpty(),
            {"a.txt", "c.txt"}}),
    RowName());

// A dry run ends as the run would, prints what it would do and writes
// nothing; "-" stands for standard input, alone and without -o.
INSTANTIATE_TEST_SUITE_P(
    DryRunsAndStandardInput, OutcomeTest,
    testing::Values(
        OutcomeCase{
            "DryRun",
            {"--dry-run", "-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "{src}/c.csv"},
            kExitSuccess,
            IsEmpty(),
            {},
            Eq("{src}/a.csv -> {out}/a.txt: new\n{src}/c.csv -> {out}/c.txt: new\n"
               "Dry run: 2 would be written, 0 would fail; nothing was written.\n")},
        OutcomeCase{"DryRunOfAMissingFile",
                    {"-n", "-m", "1", "-t", "x", "-o", "{out}", "{src}/b.csv"},
                    kExitSomeFailed,
                    IsEmpty(),
                    {},
                    Eq("{src}/b.csv: the file does not exist\n"
                       "Dry run: 0 would be written, 1 would fail; nothing was written.\n")},
        Refused("DryRunWithoutOutputFolder",
                {"-n", "-m", "1", "-t", "x", "-o", "{out}/missing", "{src}/a.csv"},
                Eq(Line(kOutputFolderMissing))),
        Refused("DryRunWithoutText", {"-n", "-m", "1", "-o", "{out}", "{src}/a.csv"},
                Eq(Line(kForgotText))),
        OutcomeCase{"DryRunOfStandardInput",
                    {"-n", "-m", "1", "-t", "x", "-"},
                    kExitSuccess,
                    IsEmpty(),
                    {},
                    Eq("- -> standard output\n")},
        Refused("StandardInputWithoutText", {"-m", "1", "-"}, Eq(Line(kForgotText))),
        Refused("StandardInputWithOutputFolder", {"-m", "1", "-t", "x", "-o", "{out}", "-"},
                Eq("--output: not taken with - (the result of standard input goes to standard "
                   "output)\n" +
                   kRunWithHelp)),
        Refused("StandardInputWithOtherPaths",
                {"-m", "1", "-t", "x", "-o", "{out}", "{src}/a.csv", "-"},
                Eq("PATH: - (standard input) must be the only PATH\n" + kRunWithHelp)),
        Refused("StandardInputTwice", {"-m", "1", "-t", "x", "-", "-"},
                Eq("PATH: - (standard input) must be the only PATH\n" + kRunWithHelp)),
        // A file named "-" is given as ./-.
        OutcomeCase{"FileNamedDash",
                    {"-m", "1", "-t", "x", "-o", "{out}", "./-"},
                    kExitSomeFailed,
                    Eq("./-: the file does not exist\n"),
                    {}}),
    RowName());

// A folder argument gives what the folder scan gives, in its order; the
// files of the source folder's tree and the scan that takes them.
struct FolderCase {
  // Placed before -m, so a row runs as, for example, -e txt -m 1 -t x -o {out} {src}.
  std::vector<std::string> options;
  // Fills a listener with the files the matching folder scan takes, in the scan's order, to
  // compare with what the program takes.
  std::function<void(const std::filesystem::path&, FolderScanListener&)> scan;
};

// Gathers the files a scan takes.
class GatheredFiles : public FolderScanListener {
 public:
  // Only FileFound records anything; the other callbacks ignore what they are told.
  void LookingAt(const std::filesystem::path&) override {}
  void FileFound(const std::filesystem::path& file) override { files.push_back(file); }
  void FolderNotListed(const std::filesystem::path&, const std::string&) override {}
  void FileNotReached(const std::filesystem::path&, const std::string&) override {}

  // Kept in the order in which FileFound was called.
  std::vector<std::filesystem::path> files;
};

TEST_F(ProgramTest, AFolderGivesWhatTheFolderScanGives) {
  // Hidden names, a leading ~, nested folders, a .git folder, an upper-case extension and a .csv
  // give each scan something to take or to leave.
  for (const char* name : {"b.csv", "a.TXT", ".hidden.txt", ".kept.txt", "~draft.txt", "sub/c.txt",
                           "sub/deeper/d.csv", "z/e.txt", ".git/f.txt"}) {
    std::filesystem::create_directories((src_ / name).parent_path());
    WriteBytes(src_ / name, "x");
  }
  std::filesystem::permissions(src_ / ".kept.txt", std::filesystem::perms::owner_read);
  // No -e, -e txt and --extension=* are paired with the scan function the program is expected to
  // use for each.
  const FolderCase cases[] = {
      {{}, [](const auto& folder, auto& listener) { ScanDroppedFolder(folder, listener); }},
      {{"-e", "txt"},
       [](const auto& folder, auto& listener) { ScanFolderForExtension(folder, "txt", listener); }},
      {{"--extension=*"},
       [](const auto& folder, auto& listener) { ScanFolderForExtension(folder, "*", listener); }},
  };
  for (const FolderCase& c : cases) {
    GatheredFiles expected;
    // The expected list comes from the scan itself, so the test checks that the program takes the
    // scan's files in the scan's order, whatever those are.
    c.scan(src_.path(), expected);
    // A folder where each output would go fails every file, in the order
    // the files are taken.
    std::string err;
    for (const std::filesystem::path& file : expected.files) {
      // A folder at each output path makes every file fail with one line, so standard error lists
      // the files in the order the program took them. The folders stay in place for later cases,
      // where they keep those files failing.
      std::filesystem::create_directories(out_.path() / OutputFileName(file));
      err += file.string() + ": the output path names a folder\n";
    }
    // Only the source folder is written back, since each message names a source file.
    ReplaceAll(err, src_.path().string(), "{src}");
    std::vector<std::string> arguments{"-m", "1", "-t", "x", "-o", "{out}", "{src}"};
    arguments.insert(arguments.begin(), c.options.begin(), c.options.end());

    const ProgramOutcome outcome = Run(arguments);

    EXPECT_EQ(outcome.status, kExitSomeFailed) << testing::PrintToString(c.options);
    EXPECT_EQ(outcome.err, err) << testing::PrintToString(c.options);
    // At least four files, so a scan that took almost nothing cannot pass by default.
    EXPECT_GE(expected.files.size(), 4u) << testing::PrintToString(c.options);
  }
}

TEST_F(ProgramTest, NamesWhatItCannotReadAndEndsWithStatus1) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows grants access by access lists, which permission bits do not change";
#endif
  // a.csv and z.csv sit beside the two unreadable folders, so the run is seen to go on past each
  // failure.
  for (const char* name : {"a.csv", "locked/b.csv", "no-search/c.csv", "z.csv"}) {
    std::filesystem::create_directories((src_ / name).parent_path());
    WriteBytes(src_ / name, "x");
  }
  // The first folder cannot be listed; the second can be, but the names
  // in it cannot be reached.
  std::filesystem::permissions(src_ / "locked", std::filesystem::perms::none);
  // Read without search: c.csv can be listed, but it cannot be opened through the folder.
  std::filesystem::permissions(src_ / "no-search", std::filesystem::perms::owner_read);

  ProgramOutcome outcome = RunProgramBoundByPermissions(
      BRINDLEWICK_BATCH_PROGRAM,
      {"-m", "1", "-t", "x", "-o", out_.path().string(), src_.path().string()});
  ReplaceAll(outcome.err, src_.path().string(), "{src}");

  // Permissions are restored before any expectation, so the tree can be removed afterwards
  // whatever the outcome.
  std::filesystem::permissions(src_ / "locked", std::filesystem::perms::owner_all);
  std::filesystem::permissions(src_ / "no-search", std::filesystem::perms::owner_all);
  EXPECT_EQ(outcome.status, kExitSomeFailed);
  // The unlistable folder is named as a folder and the unreachable file by its own path, while
  // a.csv and z.csv are still written.
  EXPECT_EQ(outcome.err,
            "{src}/locked: permission to list the folder is denied\n"
            "{src}/no-search/c.csv: permission to reach the file is denied\n");
  EXPECT_THAT(out_.Names(), ElementsAre("a.txt", "z.txt"));
}

}  // namespace
}  // namespace brindlewick
