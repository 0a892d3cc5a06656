#ifndef BRINDLEWICK_BATCH_REQUEST_CHECK_H_
#define BRINDLEWICK_BATCH_REQUEST_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/edit_request.h"

namespace brindlewick {

inline constexpr char kForgotText[] = "You forgot to input text.";
inline constexpr char kForgotPosition[] = "You forgot to input character position.";
inline constexpr char kPositionNotNumeric[] = "Character Position must be numeric value.";
inline constexpr char kNoFilesAdded[] = "No files added.";
inline constexpr char kOutputFolderMissing[] =
    "Folder does not exist. Please select another folder.";
// Why a file fails when its request's position is outside the 32-bit range.
inline constexpr char kPositionOutOfRange[] =
    "the character position is outside the range of a 32-bit whole number";

// The fields of one mode as the user typed them, and how sources are read
// (the window keeps the defaults).
struct RequestFields {
  LineEditMode operation = LineEditMode::EndOfLine;
  std::u16string text;
  std::u16string position;    // AtPosition only
  std::u16string characters;  // AfterCharacters and BeforeCharacters only
  EncodingRule encoding = EncodingRule::Auto;
  LineBreakRule line_breaks = LineBreakRule::CrLf;
};

// The field a refusal points the user to.
enum class RequestField { Text, Position, Characters, FileList, OutputFolder };

struct RequestProblem {
  const char* message;
  RequestField field;
};

// Reads a position text as a number, or gives nothing when it is none.
using NumberReader = std::function<std::optional<double>(std::u16string_view)>;

// The value of a position text when it is a number: optional spaces, an
// optional sign, digits with an optional decimal part (or a decimal part
// alone), an optional exponent, optional spaces. Only ASCII digits, "." as
// the decimal point and " " as the space count, whatever the locale. A
// value too large for a double is infinite, one too close to zero for it
// zero, each with its sign. The reader of the command line, and the
// default everywhere.
std::optional<double> ParseNumber(std::u16string_view text);

// The first problem of a request, checked in this order: the mode's fields
// (text, then position or characters), then that the list holds files,
// then that the output folder is a folder. Nothing when all is well. The
// position is read with read_number.
std::optional<RequestProblem> CheckRequest(const RequestFields& fields, std::size_t file_count,
                                           bool output_folder_exists,
                                           const NumberReader& read_number = ParseNumber);

// The position a numeric text stands for, rounded to the nearest whole
// number with halves to even ("2.5" -> 2, "3.5" -> 4). Nothing when the
// text is not a number or the result is outside the 32-bit signed range.
std::optional<std::int32_t> PositionFromText(std::u16string_view text,
                                             const NumberReader& read_number = ParseNumber);

// The edit request of checked fields. Throws std::out_of_range, with
// kPositionOutOfRange, when the position is outside the 32-bit range,
// which fails each file in turn.
EditRequest MakeEditRequest(const RequestFields& fields,
                            const NumberReader& read_number = ParseNumber);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_REQUEST_CHECK_H_
