#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/testing/child_process.h"
#include "engine/codec.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

// These tests run the built brindlewick-batch with "-" as its PATH, its
// standard input coming through a pipe, and hold its standard output
// against what the same run writes for the same text in a file.

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// Well beyond what the program keeps in memory at once: its read and
// write buffers, and what it keeps of a UTF-16 text in memory.
constexpr std::size_t kTextUnits = std::size_t{3} << 20;

// Lines of 0 to 99 characters drawn from alphabet, ending in CR LF, LF or
// CR, from a fixed seed; the last line has no line break.
template <typename Char>
std::basic_string<Char> Lines(std::basic_string_view<Char> alphabet, std::size_t length) {
  std::mt19937 random(1187);
  std::basic_string<Char> text;
  static constexpr Char kCr = 13;
  static constexpr Char kLf = 10;
  static const std::basic_string<Char> kBreaks[] = {
      {kCr, kLf}, {kCr, kLf}, {kCr, kLf}, {kLf}, {kCr}};
  while (text.size() < length) {
    for (auto n = random() % 100; n > 0; --n) text += alphabet[random() % alphabet.size()];
    text += kBreaks[random() % std::size(kBreaks)];
  }
  text.resize(length);
  return text;
}

std::string Utf16BigEndianFile(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

// Characters that ANSI holds, as ANSI bytes and as UTF-16.
constexpr std::string_view kAnsi = "abcdef ,;\xE9\xFF\xFE\x80";
constexpr std::u16string_view kAnsiAsUtf16 = u"abcdef ,;\u00e9\u00ff\u00fe\u20ac";
// Some that it does not.
constexpr std::u16string_view kGreek = u"abcdef ,;\u00e9\u03a9\u03b1";

struct FilterCase {
  const char* name;
  std::string source;
  std::vector<std::string> options;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class FilterTest : public testing::TestWithParam<FilterCase> {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the pipes go through /bin/sh; windows_program_test.sh pipes through Wine";
#endif
  }

  // Runs the program with options and "-", input piped in from the file
  // named source; its standard output goes to the file named result.
  ProgramOutcome RunFilter(const std::vector<std::string>& options) const {
    std::vector<std::string> arguments{"-c",
                                       "in=$1 out=$2; shift 2; cat \"$in\" | \"$@\" > \"$out\"",
                                       "sh",
                                       (folder_ / "source").string(),
                                       (folder_ / "result").string(),
                                       BRINDLEWICK_BATCH_PROGRAM};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("-");
    return RunProgram("/bin/sh", arguments);
  }

  TemporaryFolder folder_;
  TemporaryFolder out_;
};

TEST_P(FilterTest, WritesWhatTheRunWritesForAFile) {
  const FilterCase& c = GetParam();
  WriteBytes(folder_ / "source", c.source);
  std::vector<std::string> file_run = c.options;
  file_run.insert(file_run.end(), {"-o", out_.path().string(), (folder_ / "source").string()});
  ASSERT_EQ(RunProgram(BRINDLEWICK_BATCH_PROGRAM, file_run).status, kExitSuccess);

  const ProgramOutcome outcome = RunFilter(c.options);

  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.err, "");
  const std::string expected = ReadBytes(out_ / "source.txt");
  const std::string filtered = ReadBytes(folder_ / "result");
  EXPECT_EQ(filtered.size(), expected.size());
  EXPECT_TRUE(filtered == expected) << "the outputs differ";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FilterTest,
    testing::Values(
        FilterCase{"AnsiAtLineEnds", Lines(kAnsi, kTextUnits), {"-m", "end", "-t", ";"}},
        FilterCase{"AnsiAfterCharacters",
                   Lines(kAnsi, kTextUnits),
                   {"-m", "after", "-t", "|", "-c", "\xC3\xA9"}},
        FilterCase{"AnsiAtAPosition", Lines(kAnsi, kTextUnits), {"-m", "3", "-t", "-", "-p", "7"}},
        FilterCase{"EmptyText", "", {"-m", "start", "-t", "> "}},
        // UTF-16 that ANSI can hold comes out as ANSI.
        FilterCase{"Utf16WrittenAsAnsi",
                   Utf16LittleEndianFile(Lines(kAnsiAsUtf16, kTextUnits)),
                   {"-m", "start", "-t", "> "}},
        // A character that ANSI cannot hold turns up only near the end, so
        // the output starts over as UTF-16 after megabytes of ANSI.
        FilterCase{"Utf16StartingOverNearItsEnd",
                   Utf16LittleEndianFile(Lines(kAnsiAsUtf16, kTextUnits) + u"\u03a9"),
                   {"-m", "end", "-t", ";"}},
        FilterCase{"Utf16BigEndianWithGreek",
                   Utf16BigEndianFile(Lines(kGreek, kTextUnits)),
                   {"-m", "before", "-t", "*", "-c", "\xCE\xB1"}},
        FilterCase{"Utf8WithAUnicodeText",
                   ToUtf8(Lines(kGreek, kTextUnits)),
                   {"-m", "end", "-t", "\xC2\xB7"}},
        // Valid UTF-8 until a byte near the end shows Windows-1252: the
        // positions were counted in UTF-8, so the output starts over.
        FilterCase{"Utf8StartingOverAsAnsiNearItsEnd",
                   ToUtf8(Lines(kGreek, kTextUnits)) + "\xE9",
                   {"-m", "3", "-t", "-", "-p", "7"}}),
    RowName());

TEST_F(FilterTest, AFailureIsNamedAndAUtf16TextGoesOutWholeOrNotAtAll) {
  WriteBytes(folder_ / "source", Utf16LittleEndianFile(Lines(kAnsiAsUtf16, kTextUnits)) + "x");

  const ProgramOutcome outcome = RunFilter({"-m", "end", "-t", ";"});

  EXPECT_EQ(outcome.status, kExitSomeFailed);
  EXPECT_EQ(outcome.err, "standard input: the file is UTF-16 but ends in half a character\n");
  EXPECT_EQ(ReadBytes(folder_ / "result"), "");
}

}  // namespace
}  // namespace brindlewick
