#ifndef BRINDLEWICK_ENGINE_TESTING_ANY_BREAK_H_
#define BRINDLEWICK_ENGINE_TESTING_ANY_BREAK_H_

#include "engine/edit_request.h"

namespace brindlewick {

// The request with LF, CR LF and a lone CR each ending a line.
inline EditRequest AnyBreak(EditRequest request) {
  request.LineBreaks = LineBreakRule::Any;
  return request;
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TESTING_ANY_BREAK_H_
