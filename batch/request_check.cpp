#include "batch/request_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace brindlewick {
namespace {

// Walks a number's text by its grammar and collects it in the plain ASCII
// form that std::from_chars reads: no spaces and no "+".
class NumberScanner {
 public:
  explicit NumberScanner(std::u16string_view text) : text_(text) {}

  // The plain form, or nothing when the text is not a number.
  std::optional<std::string> Scan() {
    SkipSpaces();
    ConsumeSign();
    std::size_t digits = ConsumeDigits();
    if (Consume(u'.')) digits += ConsumeDigits();
    if (digits == 0) return std::nullopt;
    if (Consume(u'e') || Consume(u'E')) {
      ConsumeSign();
      if (ConsumeDigits() == 0) return std::nullopt;
    }
    SkipSpaces();
    if (at_ != text_.size()) return std::nullopt;
    return std::move(plain_);
  }

 private:
  bool Consume(char16_t wanted) {
    if (at_ == text_.size() || text_[at_] != wanted) return false;
    plain_.push_back(static_cast<char>(wanted));
    ++at_;
    return true;
  }

  void ConsumeSign() {
    if (Consume(u'+')) {
      plain_.pop_back();  // std::from_chars takes no "+"
    } else {
      Consume(u'-');
    }
  }

  std::size_t ConsumeDigits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= u'0' && text_[at_] <= u'9') {
      plain_.push_back(static_cast<char>(text_[at_++]));
    }
    return at_ - start;
  }

  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == u' ') ++at_;
  }

  std::u16string_view text_;
  std::size_t at_ = 0;
  std::string plain_;
};

// Whether a plain number that a double cannot hold is too large for it,
// rather than too close to zero: whether its first significant digit
// stands left of the decimal point once the exponent has moved it.
bool IsBeyondLargest(std::string_view plain) {
  const std::size_t exponent_at = plain.find_first_of("eE");
  const std::string_view digits = plain.substr(0, exponent_at);
  long long exponent = 0;
  if (exponent_at != std::string_view::npos) {
    const std::string_view written = plain.substr(exponent_at + 1);
    if (std::from_chars(written.data(), written.data() + written.size(), exponent).ec !=
        std::errc{}) {
      return written.front() != '-';  // an exponent too long to count
    }
  }
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_of("123456789");
  // The power of ten of the first significant digit, before the exponent.
  const long long place = first < point ? static_cast<long long>(point - first - 1)
                                        : -static_cast<long long>(first - point);
  return place + exponent > 0;
}

}  // namespace

std::optional<RequestProblem> CheckRequest(const RequestFields& fields, std::size_t file_count,
                                           bool output_folder_exists,
                                           const NumberReader& read_number) {
  if (fields.text.empty()) return RequestProblem{kForgotText, RequestField::Text};
  switch (fields.operation) {
    case LineEditMode::AtPosition:
      if (fields.position.empty()) return RequestProblem{kForgotPosition, RequestField::Position};
      if (!read_number(fields.position)) {
        return RequestProblem{kPositionNotNumeric, RequestField::Position};
      }
      break;
    case LineEditMode::AfterCharacters:
    case LineEditMode::BeforeCharacters:
      if (fields.characters.empty()) return RequestProblem{kForgotText, RequestField::Characters};
      break;
    case LineEditMode::EndOfLine:
    case LineEditMode::BeginningOfLine:
      break;
  }
  if (file_count == 0) return RequestProblem{kNoFilesAdded, RequestField::FileList};
  if (!output_folder_exists)
    return RequestProblem{kOutputFolderMissing, RequestField::OutputFolder};
  return std::nullopt;
}

std::optional<double> ParseNumber(std::u16string_view text) {
  const std::optional<std::string> plain = NumberScanner(text).Scan();
  if (!plain) return std::nullopt;
  double value = 0;
  const std::errc error = std::from_chars(plain->data(), plain->data() + plain->size(), value).ec;
  if (error == std::errc::result_out_of_range) {
    const bool negative = plain->front() == '-';
    value = IsBeyondLargest(*plain) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
  }
  if (error != std::errc{}) return std::nullopt;
  return value;
}

std::optional<std::int32_t> PositionFromText(std::u16string_view text,
                                             const NumberReader& read_number) {
  const std::optional<double> number = read_number(text);
  if (!number) return std::nullopt;
  // The default rounding mode rounds halves to even.
  const double whole = std::nearbyint(*number);
  if (whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

EditRequest MakeEditRequest(const RequestFields& fields, const NumberReader& read_number) {
  EditRequest request;
  request.Mode = fields.operation;
  request.Text = fields.text;
  request.Characters = fields.characters;
  request.Encoding = fields.encoding;
  request.LineBreaks = fields.line_breaks;
  if (fields.operation == LineEditMode::AtPosition) {
    const std::optional<std::int32_t> position = PositionFromText(fields.position, read_number);
    if (!position) throw std::out_of_range(kPositionOutOfRange);
    request.Position = *position;
  }
  return request;
}

}  // namespace brindlewick
