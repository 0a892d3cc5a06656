#include "engine/line_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/line_transducer.h"
#include "engine/output_sinks.h"
#include "engine/testing/any_break.h"
#include "engine/testing/row_name.h"
#include "engine/unit_edit.h"

namespace brindlewick {
namespace {

constexpr LineEditMode kEnd = LineEditMode::EndOfLine;
constexpr LineEditMode kStart = LineEditMode::BeginningOfLine;
constexpr LineEditMode kAt = LineEditMode::AtPosition;
constexpr LineEditMode kAfter = LineEditMode::AfterCharacters;
constexpr LineEditMode kBefore = LineEditMode::BeforeCharacters;

struct EditCase {
  const char* name;
  std::u16string content;
  EditRequest request;
  std::u16string expected;  // without the CR LF that every written file ends with
};

void PrintTo(const EditCase& edit, std::ostream* out) {
  *out << "mode " << static_cast<int>(edit.request.Mode) << " on "
       << ::testing::PrintToString(edit.content);
}

class EditTextCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTextCases, GivesExactText) {
  EXPECT_EQ(EditText(GetParam().content, GetParam().request), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EditTextCases,
    ::testing::Values(
        EditCase{
            "EndOfEachLine", u"alpha\r\nbeta\r\ngamma", {kEnd, u";"}, u"alpha;\r\nbeta;\r\ngamma;"},
        EditCase{"StartOfEachLine",
                 u"alpha\r\nbeta\r\ngamma",
                 {kStart, u"> "},
                 u"> alpha\r\n> beta\r\n> gamma"},
        EditCase{"AtPositionTwo",
                 u"alpha\r\nbeta\r\ngamma",
                 {kAt, u"--", 2},
                 u"al--pha\r\nbe--ta\r\nga--mma"},
        EditCase{"AtPositionOfTheLongestLine",
                 u"alpha\r\nbeta\r\ngamma",
                 {kAt, u"--", 5},
                 u"alpha--\r\nbeta--\r\ngamma--"},
        EditCase{"AfterEachA",
                 u"alpha\r\nbeta\r\ngamma",
                 {kAfter, u"*", 0, u"a"},
                 u"a*lpha*\r\nbeta*\r\nga*mma*"},
        EditCase{"BeforeEachA",
                 u"alpha\r\nbeta\r\ngamma",
                 {kBefore, u"*", 0, u"a"},
                 u"*alph*a\r\nbet*a\r\ng*amm*a"},
        EditCase{"CharactersKeepTheirCase",
                 u"alpha\r\nbeta\r\ngamma",
                 {kAfter, u"*", 0, u"A"},
                 u"alpha\r\nbeta\r\ngamma"},
        EditCase{"EndWithALastBreak", u"alpha\r\nbeta\r\n", {kEnd, u";"}, u"alpha;\r\nbeta;\r\n;"},
        EditCase{"StartWithALastBreak",
                 u"alpha\r\nbeta\r\n",
                 {kStart, u"> "},
                 u"> alpha\r\n> beta\r\n> "},
        EditCase{"AtPositionWithALastBreak",
                 u"alpha\r\nbeta\r\n",
                 {kAt, u"--", 2},
                 u"al--pha\r\nbe--ta\r\n--"},
        EditCase{"EndWithLineFeedsOnly", u"alpha\nbeta", {kEnd, u";"}, u"alpha\nbeta;"},
        EditCase{"StartWithLineFeedsOnly", u"alpha\nbeta", {kStart, u"> "}, u"> alpha\nbeta"},
        EditCase{
            "AtPositionWithLineFeedsOnly", u"alpha\nbeta", {kAt, u"--", 2}, u"al--pha\r\nbe--ta"}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EditTextCases,
    ::testing::Values(
        // No line break at all: Text once in the line modes.
        EditCase{"EndWithoutABreak", u"solo", {kEnd, u"!"}, u"solo!"},
        EditCase{"StartWithoutABreak", u"solo", {kStart, u"!"}, u"!solo"},
        EditCase{"AtPositionBeyondALineWithoutABreak", u"solo", {kAt, u"!", 9}, u"solo!"},
        // A line exactly Position long gets Text at its end.
        EditCase{"LineExactlyPositionLong", u"abcd\r\nab", {kAt, u"+", 4}, u"abcd+\r\nab+"},
        // A long Text loses no character of the line.
        EditCase{"LongTextKeepsTheLine", u"abcdef", {kAt, u"XYZ", 1}, u"aXYZbcdef"},
        // Position 0 puts Text at the start of every line.
        EditCase{"PositionZero", u"ab\ncd", {kAt, u"#", 0}, u"#ab\r\n#cd"},
        // A lone CR inside a line is deleted in mode 3, kept in modes 1 and 2.
        EditCase{"LoneCarriageReturnDeletedAtPosition", u"ab\rcd", {kAt, u"-", 1}, u"a-bcd"},
        EditCase{"LoneCarriageReturnKeptAtEnd", u"ab\rcd", {kEnd, u"-"}, u"ab\rcd-"},
        EditCase{"LoneCarriageReturnKeptAtStart", u"a\rb\r\nc", {kStart, u"-"}, u"-a\rb\r\n-c"},
        // Empty lines become Text alone, whatever the position.
        EditCase{"EmptyLinesAtPositionZero", u"x\n\ny", {kAt, u"T", 0}, u"Tx\r\nT\r\nTy"},
        EditCase{"EmptyLinesBeyondPosition", u"x\r\n\r\ny", {kAt, u"T", 7}, u"xT\r\nT\r\nyT"},
        // Non-overlapping matches, inserted text never searched again.
        EditCase{"AfterMatchesDoNotOverlap", u"aaa", {kAfter, u"-", 0, u"aa"}, u"aa-a"},
        EditCase{"BeforeMatchesDoNotOverlap", u"aaa", {kBefore, u"-", 0, u"aa"}, u"-aaa"},
        EditCase{"InsertedTextNotSearchedAgain", u"a", {kAfter, u"ab", 0, u"a"}, u"aab"},
        // Modes 4 and 5 act on line breaks as on any text.
        EditCase{"AfterLineBreaks", u"a\r\nb\r\n", {kAfter, u";", 0, u"\r\n"}, u"a\r\n;b\r\n;"},
        // CR LF CR LF: three lines, each with Text.
        EditCase{"TwoBreaksMakeThreeLines", u"\r\n\r\n", {kEnd, u"T"}, u"T\r\nT\r\nT"},
        // No line at all: the line modes give Text alone, modes 4 and 5 nothing.
        EditCase{"EmptyTextEnd", u"", {kEnd, u"T"}, u"T"},
        EditCase{"EmptyTextStart", u"", {kStart, u"T"}, u"T"},
        EditCase{"EmptyTextAtPosition", u"", {kAt, u"T", 3}, u"T"},
        EditCase{"LoneCarriageReturnsAtPosition", u"\r\r", {kAt, u"T", 3}, u"T"},
        EditCase{"EmptyTextAfterCharacters", u"", {kAfter, u"T", 0, u"x"}, u""},
        // An empty search string matches nothing.
        EditCase{"EmptySearchStringMatchesNothing", u"abc", {kBefore, u"T", 0, u""}, u"abc"},
        // NUL characters are text like any other.
        EditCase{"NulCharacters",
                 std::u16string(u"a\0b\r\nc", 6),
                 {kEnd, u";"},
                 std::u16string(u"a\0b;\r\nc;", 8)},
        // A cut never falls between the halves of a surrogate pair.
        EditCase{"PositionInsideTheFirstPair", u"\U0001F600ab", {kAt, u"|", 1}, u"\U0001F600|ab"},
        EditCase{"PositionInsideTheLastPair", u"a\U0001F600", {kAt, u"|", 2}, u"a\U0001F600|"},
        EditCase{"PositionInsideTheSecondOfTwoPairs",
                 u"\U0001F600\U0001F600",
                 {kAt, u"|", 3},
                 u"\U0001F600\U0001F600|"}),
    RowName());

// LF, CR LF and a lone CR end lines, which keep their breaks: the lines
// that sed and awk see.
INSTANTIATE_TEST_SUITE_P(
    AnyLineBreak, EditTextCases,
    ::testing::Values(
        EditCase{"EndAfterLineFeeds", u"a\nb", AnyBreak({kEnd, u";"}), u"a;\nb;"},
        EditCase{"EndWithALastLineFeed", u"a\nb\n", AnyBreak({kEnd, u";"}), u"a;\nb;\n"},
        EditCase{"EndWithEveryBreak", u"a\r\nb\rc", AnyBreak({kEnd, u";"}), u"a;\r\nb;\rc;"},
        EditCase{"EndOfEmptyLines", u"\n\r\n", AnyBreak({kEnd, u";"}), u";\n;\r\n"},
        EditCase{"EndOfEmptyText", u"", AnyBreak({kEnd, u";"}), u""},
        EditCase{"StartWithLineFeeds", u"a\nb\n", AnyBreak({kStart, u"> "}), u"> a\n> b\n"},
        EditCase{"StartWithEveryBreak", u"a\r\n\rb", AnyBreak({kStart, u"> "}), u"> a\r\n> \r> b"},
        EditCase{"StartOfEmptyText", u"", AnyBreak({kStart, u"> "}), u""},
        EditCase{"AtPositionWithLineFeeds", u"ab\ncd\n", AnyBreak({kAt, u"|", 1}), u"a|b\nc|d\n"},
        EditCase{"AtPositionWithEveryBreak", u"ab\r\ncd\re", AnyBreak({kAt, u"|", 5}),
                 u"ab|\r\ncd|\re|"},
        EditCase{"AtPositionZeroOfAnEmptyLine", u"\n", AnyBreak({kAt, u"|", 0}), u"|\n"},
        EditCase{"AtPositionInEmptyText", u"", AnyBreak({kAt, u"|", 0}), u""},
        EditCase{"AfterLineFeeds", u"a\nb\n", AnyBreak({kAfter, u"!", 0, u"\n"}), u"a\n!b\n!"}),
    RowName());

TEST(EditText, RefusesNegativePositionUnknownModeAndHalfCharacters) {
  const std::u16string half_pair(1, char16_t{0xDE00});
  EXPECT_THROW(EditText(u"abc", {kAt, u"T", -1}), std::invalid_argument);
  EXPECT_THROW(EditText(u"abc", {static_cast<LineEditMode>(6), u"T"}), std::invalid_argument);
  EXPECT_THROW(EditText(u"abc", {kEnd, half_pair}), std::invalid_argument);
  EXPECT_THROW(EditText(u"abc", {kBefore, u"T", 0, half_pair}), std::invalid_argument);
}

// Feeding a text in blocks of any size, with the held-back tail leading the
// next block, must give exactly what the whole text gives at once.
template <typename Unit>
std::basic_string<Unit> EditInBlocks(const std::basic_string<Unit>& content,
                                     const UnitEdit<Unit>& edit, std::mt19937* random) {
  std::basic_string<Unit> out;
  StringSink<Unit> sink(out);
  LineTransducer<Unit, StringSink<Unit>> transducer(edit, sink);
  std::basic_string<Unit> pending;
  std::size_t next = 0;
  while (random && next < content.size()) {
    const std::size_t step = std::uniform_int_distribution<std::size_t>(1, 5)(*random);
    pending += content.substr(next, step);
    next = std::min(next + step, content.size());
    pending.erase(0, transducer.Feed(pending.data(), pending.size(), false));
  }
  pending += content.substr(next);
  transducer.Feed(pending.data(), pending.size(), true);
  return out;
}

// A random text of the alphabet's pieces.
template <typename Unit>
std::basic_string<Unit> RandomText(std::span<const std::basic_string_view<Unit>> pieces,
                                   std::mt19937& random) {
  std::basic_string<Unit> text;
  const int length = std::uniform_int_distribution<int>(0, 40)(random);
  for (int i = 0; i < length; ++i) {
    text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
  }
  return text;
}

const EditRequest kBlockRequests[] = {
    {kEnd, u"<E>"},
    {kStart, u"<S>"},
    {kAt, u"<P>", 0},
    {kAt, u"<P>", 2},
    {kAfter, u"<A>", 0, u"ab"},
    {kBefore, u"<B>", 0, u"\r\na"},
    {kAfter, u"<A>", 0, u"a"},
    {kBefore, u"<B>", 0, u"aba"},
    AnyBreak({kEnd, u"<E>"}),
    AnyBreak({kStart, u"<S>"}),
    AnyBreak({kAt, u"<P>", 1}),
};

TEST(LineTransducer, BlockBoundariesChangeNothing) {
  std::mt19937 random(20261212);
  // Halves of a surrogate pair, alone and together.
  const std::u16string_view pieces[] = {u"a", u"b", u"\r", u"\n", u"\xD83D", u"\xDE00"};
  for (int round = 0; round < 300; ++round) {
    const std::u16string content = RandomText<char16_t>(pieces, random);
    for (const EditRequest& request : kBlockRequests) {
      const UnitEdit<char16_t> edit = WideUnitEdit(request);
      ASSERT_EQ(EditInBlocks(content, edit, &random), EditText(content, request))
          << "mode " << static_cast<int>(request.Mode) << " on "
          << ::testing::PrintToString(content);
    }
  }
}

// The same for UTF-8 bytes, with characters of two and three bytes and
// bytes that begin none.
TEST(LineTransducer, BlockBoundariesCutNoUtf8Character) {
  std::mt19937 random(20261213);
  const std::string_view pieces[] = {"a",    "b",   "\r", "\n", "\xC3\xA9", "\xE2\x82\xAC",
                                     "\xC3", "\xA9"};
  for (int round = 0; round < 300; ++round) {
    const std::string content = RandomText<char>(pieces, random);
    for (const EditRequest& request : kBlockRequests) {
      const UnitEdit<char> edit = NarrowUnitEdit(request, TextEncoding::Utf8);
      ASSERT_EQ(EditInBlocks(content, edit, &random), EditInBlocks(content, edit, nullptr))
          << "mode " << static_cast<int>(request.Mode) << " on "
          << ::testing::PrintToString(content);
    }
  }
}

}  // namespace
}  // namespace brindlewick
