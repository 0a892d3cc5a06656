/*
 * Tests the request checks as tables: each CheckRequestTest row gives fields, a file count and
 * whether the folder exists, and expects either acceptance or one message and field. ParseNumber
 * and PositionFromText rows map a typed text to the value expected, or to nothing. The
 * MakeEditRequest tests check that the fields pass into the request and that an out-of-range
 * position throws only in the at-position mode. Checking and building are separate steps, so a
 * position such as "1e10" passes CheckRequest yet fails MakeEditRequest.
 */
#include "batch/request_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/testing/row_name.h"

namespace brindlewick {
namespace {

// One CheckRequest row: the fields, file count and folder state passed in, and the message and
// field expected back.
struct CheckCase {
  const char* name;
  RequestFields fields;
  std::size_t file_count;
  bool folder_exists;
  const char* message;  // nullptr when the request is accepted
  // Compared only when message is set, so accepted rows leave it at this default.
  RequestField field = RequestField::Text;
};

// Lets gtest describe a failing row by its inputs; the expected outcome is left out.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.fields.mode) << " text "
      << testing::PrintToString(c.fields.text) << " position "
      << testing::PrintToString(c.fields.position) << " characters "
      << testing::PrintToString(c.fields.characters) << " files " << c.file_count << " folder "
      << (c.folder_exists ? "exists" : "missing");
}

class CheckRequestTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckRequestTest, FindsTheFirstProblem) {
  const CheckCase& c = GetParam();
  const std::optional<RequestProblem> problem =
      CheckRequest(c.fields, c.file_count, c.folder_exists);
  if (c.message == nullptr) {
    // The streamed text is evaluated only when the expectation fails, that is when problem holds a
    // value, so the dereference is reached only then.
    EXPECT_FALSE(problem) << problem->message;
  } else {
    // ASSERT ends the test here, so the lines below never read an empty optional.
    ASSERT_TRUE(problem);
    EXPECT_STREQ(problem->message, c.message);
    EXPECT_EQ(problem->field, c.field);
  }
}

using enum LineEditMode;

// Several rows leave the list empty and the folder missing as well, to show that the earlier check
// wins: TextBeforeListAndFolder has no text, no files and no folder, and only kForgotText comes
// back.
INSTANTIATE_TEST_SUITE_P(
    Requests, CheckRequestTest,
    testing::Values(
        // The mode's fields come before the list and the folder.
        CheckCase{"TextBeforeListAndFolder",
                  {EndOfLine, u"", u"", u""},
                  0,
                  false,
                  kForgotText,
                  RequestField::Text},
        CheckCase{"NoTextAtStart",
                  {BeginningOfLine, u"", u"", u""},
                  1,
                  true,
                  kForgotText,
                  RequestField::Text},
        CheckCase{"NoTextAtPosition",
                  {AtPosition, u"", u"abc", u""},
                  1,
                  true,
                  kForgotText,
                  RequestField::Text},
        CheckCase{"NoPosition",
                  {AtPosition, u"x", u"", u""},
                  1,
                  true,
                  kForgotPosition,
                  RequestField::Position},
        CheckCase{"PositionNotNumericBeforeListAndFolder",
                  {AtPosition, u"x", u"abc", u""},
                  0,
                  false,
                  kPositionNotNumeric,
                  RequestField::Position},
        CheckCase{"NoCharactersAfter",
                  {AfterCharacters, u"x", u"", u""},
                  1,
                  true,
                  kForgotText,
                  RequestField::Characters},
        CheckCase{"NoCharactersBefore",
                  {BeforeCharacters, u"x", u"", u""},
                  1,
                  true,
                  kForgotText,
                  RequestField::Characters},
        CheckCase{"ListBeforeFolder",
                  {EndOfLine, u"x", u"", u""},
                  0,
                  false,
                  kNoFilesAdded,
                  RequestField::FileList},
        CheckCase{"NoOutputFolder",
                  {EndOfLine, u"x", u"", u""},
                  1,
                  false,
                  kOutputFolderMissing,
                  RequestField::OutputFolder},
        // Spaces are not empty; other modes' fields are not looked at; a
        // number beyond the 32-bit range is still a number here.
        CheckCase{"SpacesAreText", {EndOfLine, u" ", u"abc", u""}, 1, true, nullptr},
        CheckCase{"NumberBeyondInt32", {AtPosition, u"x", u"1e10", u""}, 1, true, nullptr},
        CheckCase{"SpaceAsCharacters", {BeforeCharacters, u"x", u"abc", u" "}, 1, true, nullptr}),
    RowName());

// A ParseNumber row: the text and the value expected, or nothing when the text is not a number.
struct NumberCase {
  const char* name;
  std::u16string_view text;
  std::optional<double> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::u16string(c.text));
}

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsPlainDecimalNumbersOnly) {
  // Optional equality compares the doubles exactly, so each value row must be hit precisely; an
  // infinity equals an infinity of the same sign.
  EXPECT_EQ(ParseNumber(GetParam().text), GetParam().value);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The size of the exponent alone does not decide: a zero mantissa stays 0.0 under
// 99999999999999999999, while 0.001 under it becomes infinite; 0.5e309 is 5e308, above the largest
// double of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberTest,
    testing::Values(
        NumberCase{"Two", u"2", 2.0}, NumberCase{"NegativeWithSpaces", u"  -2.5  ", -2.5},
        NumberCase{"PlusSign", u"+7", 7.0}, NumberCase{"NoWholePart", u".5", 0.5},
        NumberCase{"NoFraction", u"2.", 2.0}, NumberCase{"Exponent", u"1e3", 1000.0},
        NumberCase{"CapitalExponentWithSign", u"1E+3", 1000.0},
        NumberCase{"NegativeExponent", u"-1.5e-2", -0.015}, NumberCase{"LeadingZeros", u"007", 7.0},
        NumberCase{"ZeroWithHugeExponent", u"0e99999999999999999999", 0.0},
        // Beyond what a double holds: infinite, or zero, with the sign.
        NumberCase{"Overflow", u"1e400", kInfinity},
        NumberCase{"NegativeOverflow", u"-1e400", -kInfinity},
        NumberCase{"Underflow", u"1e-400", 0.0},
        NumberCase{"FractionOverflow", u"0.5e309", kInfinity},
        NumberCase{"FractionWithHugeExponent", u"0.001e99999999999999999999", kInfinity},
        NumberCase{"HugeNegativeExponent", u"1e-99999999999999999999", 0.0},
        NumberCase{"Empty", u"", std::nullopt}, NumberCase{"SpacesOnly", u"   ", std::nullopt},
        NumberCase{"Letters", u"abc", std::nullopt}, NumberCase{"DotOnly", u".", std::nullopt},
        NumberCase{"SignOnly", u"-", std::nullopt},
        NumberCase{"ExponentWithoutDigits", u"1e", std::nullopt},
        NumberCase{"ExponentWithoutNumber", u"e3", std::nullopt},
        NumberCase{"SpaceInside", u"1 2", std::nullopt},
        NumberCase{"TwoSigns", u"--1", std::nullopt}, NumberCase{"PlusMinus", u"+-1", std::nullopt},
        NumberCase{"TwoDots", u"1.2.3", std::nullopt}, NumberCase{"Comma", u"1,5", std::nullopt},
        NumberCase{"Hexadecimal", u"0x10", std::nullopt},
        NumberCase{"Infinity", u"inf", std::nullopt},
        NumberCase{"NotANumber", u"nan", std::nullopt},
        NumberCase{"LeadingTab", u"\t1", std::nullopt},
        NumberCase{"ArabicIndicDigit", u"\u0661", std::nullopt}),
    RowName());

struct PositionCase {
  const char* name;
  std::u16string_view text;
  std::optional<std::int32_t> position;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::u16string(c.text));
}

class PositionFromTextTest : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionFromTextTest, RoundsHalvesToEvenWithinTheInt32Range) {
  EXPECT_EQ(PositionFromText(GetParam().text), GetParam().position);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Halves go to the even neighbour before the range check: 2147483647.5 rounds to 2147483648, one
// past kMax, so it is refused, while -2147483648.5 rounds to -2147483648, exactly kMin, and is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionFromTextTest,
    testing::Values(PositionCase{"HalfRoundsDownToEven", u"2.5", 2},
                    PositionCase{"HalfRoundsUpToEven", u"3.5", 4},
                    PositionCase{"NegativeHalfToEven", u"-2.5", -2},
                    PositionCase{"HalfToZero", u"0.5", 0},
                    PositionCase{"AboveHalfRoundsUp", u"2.51", 3},
                    PositionCase{"LargestPosition", u"2147483647.4", kMax},
                    PositionCase{"BeyondTheLargest", u"2147483647.5", std::nullopt},
                    PositionCase{"SmallestPosition", u"-2147483648.5", kMin},
                    PositionCase{"BelowTheSmallest", u"-2147483649", std::nullopt},
                    PositionCase{"NotANumber", u"abc", std::nullopt}),
    RowName());

// The position text keeps its surrounding spaces and still reads as 2.5, which rounds to 2; text
// and characters are taken as given.
TEST(MakeEditRequestTest, TakesTheFieldsAndTheRoundedPosition) {
  const EditRequest request = MakeEditRequest(
      {LineEditMode::AtPosition, u"--", u" 2.5 ", u"a", EncodingRule::Utf8, LineBreakRule::Any});
  EXPECT_EQ(request.Mode, LineEditMode::AtPosition);
  EXPECT_EQ(request.Text, u"--");
  EXPECT_EQ(request.Position, 2);
  EXPECT_EQ(request.Characters, u"a");
  EXPECT_EQ(request.Encoding, EncodingRule::Utf8);
  EXPECT_EQ(request.LineBreaks, LineBreakRule::Any);
}

// 1e10 passes CheckRequest above but lies past the 32-bit range; it throws only in AtPosition,
// while EndOfLine leaves the position at 0.
TEST(MakeEditRequestTest, RefusesAPositionOutsideTheInt32RangeOnlyWhereItIsUsed) {
  EXPECT_THROW(MakeEditRequest({LineEditMode::AtPosition, u"x", u"1e10", u""}), std::out_of_range);
  EXPECT_EQ(MakeEditRequest({LineEditMode::EndOfLine, u"x", u"1e10", u""}).Position, 0);
}

}  // namespace
}  // namespace brindlewick
