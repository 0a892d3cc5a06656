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

// One edit, as the batch run builds it from the window's fields.
struct EditRequest {
  LineEditMode Mode = LineEditMode::EndOfLine;
  std::u16string Text;        // inserted exactly as given
  std::int32_t Position = 0;  // AtPosition only; a negative value is an error
  std::u16string Characters;  // AfterCharacters and BeforeCharacters only
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_EDIT_REQUEST_H_
