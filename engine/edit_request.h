#ifndef BRINDLEWICK_ENGINE_EDIT_REQUEST_H_
#define BRINDLEWICK_ENGINE_EDIT_REQUEST_H_

#include <cstdint>
#include <string>

namespace brindlewick {

// The five line operations, numbered like the window's option buttons and
// stored under the settings key "Option" as that number.
enum class LineEditMode : int {
  EndOfLine = 1,         // append Text to every line (lines end in CR LF)
  BeginningOfLine = 2,   // put Text in front of every line (lines end in CR LF)
  AtPosition = 3,        // insert Text after Position characters of every line
  AfterCharacters = 4,   // insert Text after every occurrence of Characters
  BeforeCharacters = 5,  // insert Text before every occurrence of Characters
};

// How a source without a UTF-16 byte-order mark is read (see TextEncoding
// for what each rule makes of a file).
enum class EncodingRule {
  Auto,  // by its bytes: UTF-8, ASCII or Windows-1252
  Ansi,  // always Windows-1252, byte for byte
  Utf8,  // always UTF-8; a byte that belongs to no valid character is a
         // character of its own and passes through unchanged
};

// What ends a line.
enum class LineBreakRule {
  CrLf,  // as each mode says (modes 1 and 2 see only CR LF, mode 3 drops
         // every CR and splits at LF), and every output ends with CR LF
  Any,   // LF, CR LF and a lone CR end a line in every mode; each line keeps
         // its own break, a final break ends the last line instead of
         // starting an empty one, and nothing is added at the end
};

// One edit, as the batch run builds it from the window's fields.
struct EditRequest {
  LineEditMode Mode = LineEditMode::EndOfLine;
  std::u16string Text;        // inserted exactly as given
  std::int32_t Position = 0;  // AtPosition only; a negative value is an error
  std::u16string Characters;  // AfterCharacters and BeforeCharacters only
  EncodingRule Encoding = EncodingRule::Auto;
  LineBreakRule LineBreaks = LineBreakRule::CrLf;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_EDIT_REQUEST_H_
