#ifndef BRINDLEWICK_ENGINE_UNIT_EDIT_H_
#define BRINDLEWICK_ENGINE_UNIT_EDIT_H_

#include "engine/edit_request.h"
#include "engine/line_transducer.h"

namespace brindlewick {

// The request in the units of a text. Both throw std::invalid_argument,
// with a reason fit for a user, for an unknown mode or a negative position.

// For 16-bit text.
UnitEdit<char16_t> WideUnitEdit(const EditRequest& request);

// For ANSI bytes: Text in ANSI with "?" for what the code page cannot hold;
// Characters that ANSI cannot hold match nothing, as no ANSI text holds them.
UnitEdit<char> AnsiUnitEdit(const EditRequest& request);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UNIT_EDIT_H_
