#include "engine/line_edit.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "engine/line_transducer.h"
#include "engine/output_sinks.h"
#include "engine/unit_edit.h"

namespace brindlewick {
namespace {

constexpr LineEditMode kEnd = LineEditMode::EndOfLine;
constexpr LineEditMode kStart = LineEditMode::BeginningOfLine;
constexpr LineEditMode kAt = LineEditMode::AtPosition;
constexpr LineEditMode kAfter = LineEditMode::AfterCharacters;
constexpr LineEditMode kBefore = LineEditMode::BeforeCharacters;

struct EditCase {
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
        EditCase{u"alpha\r\nbeta\r\ngamma", {kEnd, u";"}, u"alpha;\r\nbeta;\r\ngamma;"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kStart, u"> "}, u"> alpha\r\n> beta\r\n> gamma"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kAt, u"--", 2}, u"al--pha\r\nbe--ta\r\nga--mma"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kAt, u"--", 5}, u"alpha--\r\nbeta--\r\ngamma--"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kAfter, u"*", 0, u"a"},
                 u"a*lpha*\r\nbeta*\r\nga*mma*"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kBefore, u"*", 0, u"a"},
                 u"*alph*a\r\nbet*a\r\ng*amm*a"},
        EditCase{u"alpha\r\nbeta\r\ngamma", {kAfter, u"*", 0, u"A"}, u"alpha\r\nbeta\r\ngamma"},
        EditCase{u"alpha\r\nbeta\r\n", {kEnd, u";"}, u"alpha;\r\nbeta;\r\n;"},
        EditCase{u"alpha\r\nbeta\r\n", {kStart, u"> "}, u"> alpha\r\n> beta\r\n> "},
        EditCase{u"alpha\r\nbeta\r\n", {kAt, u"--", 2}, u"al--pha\r\nbe--ta\r\n--"},
        EditCase{u"alpha\nbeta", {kEnd, u";"}, u"alpha\nbeta;"},
        EditCase{u"alpha\nbeta", {kStart, u"> "}, u"> alpha\nbeta"},
        EditCase{u"alpha\nbeta", {kAt, u"--", 2}, u"al--pha\r\nbe--ta"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EditTextCases,
    ::testing::Values(
        // No line break at all: Text once in the line modes.
        EditCase{u"solo", {kEnd, u"!"}, u"solo!"},
        EditCase{u"solo", {kStart, u"!"}, u"!solo"},
        EditCase{u"solo", {kAt, u"!", 9}, u"solo!"},
        // A line exactly Position long gets Text at its end.
        EditCase{u"abcd\r\nab", {kAt, u"+", 4}, u"abcd+\r\nab+"},
        // A long Text loses no character of the line.
        EditCase{u"abcdef", {kAt, u"XYZ", 1}, u"aXYZbcdef"},
        // Position 0 puts Text at the start of every line.
        EditCase{u"ab\ncd", {kAt, u"#", 0}, u"#ab\r\n#cd"},
        // A lone CR inside a line is deleted in mode 3, kept in modes 1 and 2.
        EditCase{u"ab\rcd", {kAt, u"-", 1}, u"a-bcd"},
        EditCase{u"ab\rcd", {kEnd, u"-"}, u"ab\rcd-"},
        EditCase{u"a\rb\r\nc", {kStart, u"-"}, u"-a\rb\r\n-c"},
        // Empty lines become Text alone, whatever the position.
        EditCase{u"x\n\ny", {kAt, u"T", 0}, u"Tx\r\nT\r\nTy"},
        EditCase{u"x\r\n\r\ny", {kAt, u"T", 7}, u"xT\r\nT\r\nyT"},
        // Non-overlapping matches, inserted text never searched again.
        EditCase{u"aaa", {kAfter, u"-", 0, u"aa"}, u"aa-a"},
        EditCase{u"aaa", {kBefore, u"-", 0, u"aa"}, u"-aaa"},
        EditCase{u"a", {kAfter, u"ab", 0, u"a"}, u"aab"},
        // Modes 4 and 5 act on line breaks as on any text.
        EditCase{u"a\r\nb\r\n", {kAfter, u";", 0, u"\r\n"}, u"a\r\n;b\r\n;"},
        // CR LF CR LF: three lines, each with Text.
        EditCase{u"\r\n\r\n", {kEnd, u"T"}, u"T\r\nT\r\nT"},
        // No line at all: the line modes give Text alone, modes 4 and 5 nothing.
        EditCase{u"", {kEnd, u"T"}, u"T"},
        EditCase{u"", {kStart, u"T"}, u"T"},
        EditCase{u"", {kAt, u"T", 3}, u"T"},
        EditCase{u"\r\r", {kAt, u"T", 3}, u"T"},
        EditCase{u"", {kAfter, u"T", 0, u"x"}, u""},
        // An empty search string matches nothing.
        EditCase{u"abc", {kBefore, u"T", 0, u""}, u"abc"},
        // NUL characters are text like any other.
        EditCase{std::u16string(u"a\0b\r\nc", 6), {kEnd, u";"}, std::u16string(u"a\0b;\r\nc;", 8)}));

TEST(EditText, RefusesNegativePositionAndUnknownMode) {
  EXPECT_THROW(EditText(u"abc", {kAt, u"T", -1}), std::invalid_argument);
  EXPECT_THROW(EditText(u"abc", {static_cast<LineEditMode>(6), u"T"}), std::invalid_argument);
}

// Feeding a text in blocks of any size, with the held-back tail leading the
// next block, must give exactly what the whole text gives at once.
std::u16string EditInBlocks(const std::u16string& content, const EditRequest& request,
                            std::mt19937& random) {
  const UnitEdit<char16_t> edit = WideUnitEdit(request);
  std::u16string out;
  StringSink<char16_t> sink(out);
  LineTransducer<char16_t, StringSink<char16_t>> transducer(edit, sink);
  std::u16string pending;
  std::size_t next = 0;
  while (next < content.size()) {
    const std::size_t step = std::uniform_int_distribution<std::size_t>(1, 5)(random);
    pending += content.substr(next, step);
    next += step;
    pending.erase(0, transducer.Feed(pending.data(), pending.size(), false));
  }
  transducer.Feed(pending.data(), pending.size(), true);
  return out;
}

TEST(LineTransducer, BlockBoundariesChangeNothing) {
  std::mt19937 random(20261212);
  const std::u16string alphabet = u"ab\r\n";
  const EditRequest requests[] = {
      {kEnd, u"<E>"},           {kStart, u"<S>"},           {kAt, u"<P>", 0},
      {kAt, u"<P>", 2},         {kAfter, u"<A>", 0, u"ab"}, {kBefore, u"<B>", 0, u"\r\na"},
      {kAfter, u"<A>", 0, u"a"}, {kBefore, u"<B>", 0, u"aba"}};
  for (int round = 0; round < 300; ++round) {
    std::u16string content;
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < length; ++i) {
      content += alphabet[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
    }
    for (const EditRequest& request : requests) {
      ASSERT_EQ(EditInBlocks(content, request, random), EditText(content, request))
          << "mode " << static_cast<int>(request.Mode) << " on " << ::testing::PrintToString(content);
    }
  }
}

}  // namespace
}  // namespace brindlewick
