#ifndef BRINDLEWICK_ENGINE_LINE_EDIT_H_
#define BRINDLEWICK_ENGINE_LINE_EDIT_H_

#include <string>
#include <string_view>

#include "engine/edit_request.h"

namespace brindlewick {

// The edit step on its own: the text that the request makes of a content.
// It does not add the CR LF that WriteTextFile puts after every output.
//
//   EndOfLine        every CR LF becomes Text CR LF, and Text is appended
//                    at the very end; a lone CR or LF is no line break.
//   BeginningOfLine  every CR LF becomes CR LF Text, and Text is put at the
//                    very start.
//   AtPosition       every CR is deleted, the rest is split at LF, Text goes
//                    after the first min(Position, length) characters of
//                    every line, and the lines are joined with CR LF. A
//                    content with no line at all gives Text alone.
//   AfterCharacters  every occurrence of Characters (exact, left to right,
//   BeforeCharacters not overlapping) is followed, or preceded, by Text. An
//                    empty Characters matches nothing.
//
// Throws std::invalid_argument, with a reason fit for a user, for an unknown
// mode or for AtPosition with a negative Position.
std::u16string EditText(std::u16string_view content, const EditRequest& request);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_LINE_EDIT_H_
