#ifndef BRINDLEWICK_ENGINE_UNIT_EDIT_H_
#define BRINDLEWICK_ENGINE_UNIT_EDIT_H_

#include <optional>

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

// Whether a narrow source's encoding can change its output beyond what
// its first block tells: what is inserted or looked for is written in it,
// and AtPosition counts its characters.
bool EncodingMatters(const EditRequest& request);

// For narrow text that is being edited as `edit` made it, now counting
// characters by `counting`, when more of its bytes show it to be of the
// encoding `found`: the counting to go on with when what was written so
// far is what `found` makes of it too, or nothing when the edit must start
// over. Throws as NarrowUnitEdit does.
std::optional<CharacterRule> CountingAfterRevision(const EditRequest& request,
                                                   const UnitEdit<char>& edit,
                                                   CharacterRule counting, TextEncoding found);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UNIT_EDIT_H_
