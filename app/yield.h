#ifndef BRINDLEWICK_APP_YIELD_H_
#define BRINDLEWICK_APP_YIELD_H_

#include <QCoreApplication>

namespace brindlewick {

// Lets the window handle the events that are waiting (repaints, clicks,
// keys) in the middle of long work, and returns.
inline void Yield() { QCoreApplication::processEvents(); }

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_YIELD_H_
