#ifndef BRINDLEWICK_ENGINE_UNIT_EDIT_H_
#define BRINDLEWICK_ENGINE_UNIT_EDIT_H_

#include "engine/edit_request.h"
#include "engine/line_transducer.h"
#include "engine/text_encoding.h"

namespace brindlewick {

// The request in the units of a text. Both throw std::invalid_argument,
// with a reason fit for a user, for an unknown mode, a negative position,
// or a text or characters that hold half of a surrogate pair (no character
// in any encoding). The characters are kept only for the modes that look
// for them.

// For 16-bit text.
UnitEdit<char16_t> WideUnitEdit(const EditRequest& request);

// For the bytes of a source of the given encoding, which is not UTF-16:
// Text and Characters in OutputEncodingOf(source), positions counted in
// its characters. Also throws std::invalid_argument, naming the character,
// when that encoding cannot hold the text or the characters.
UnitEdit<char> NarrowUnitEdit(const EditRequest& request, TextEncoding source);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UNIT_EDIT_H_
