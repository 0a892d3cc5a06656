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
//                    every line (a cut after the first half of a surrogate
//                    pair moves behind the pair), and the lines are joined
//                    with CR LF. A content with no line at all gives Text
//                    alone.
//   AfterCharacters  every occurrence of Characters (exact, left to right,
//   BeforeCharacters not overlapping) is followed, or preceded, by Text. An
//                    empty Characters matches nothing.
//
// With LineBreakRule::Any, LF, CR LF and a lone CR end a line in every
// mode, and each line keeps its own break: EndOfLine puts Text before each
// break, BeginningOfLine in front of each line, AtPosition into each line;
// a content that ends in a break has no empty last line, and an empty
// content no line at all. The encoding rule plays no part here.
//
// Throws std::invalid_argument, with a reason fit for a user, for an unknown
// mode, for AtPosition with a negative Position, and for a Text or
// Characters that hold half of a surrogate pair.
std::u16string EditText(std::u16string_view content, const EditRequest& request);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_LINE_EDIT_H_
