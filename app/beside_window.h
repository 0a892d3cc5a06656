#ifndef BRINDLEWICK_APP_BESIDE_WINDOW_H_
#define BRINDLEWICK_APP_BESIDE_WINDOW_H_

#include <QRect>
#include <QSize>

namespace brindlewick {

// Where a second window goes beside a first whose frame is window, on a
// screen whose free area is screen, so that it covers none of the first:
// right of it when the screen has room there for smallest, else left of
// it, else below it, and when no side has that much room, on the side with
// the most. It takes preferred, or as much of it as that side has room
// for. Rectangles are frames, in the screen's coordinates.
QRect PlaceBeside(const QRect& window, const QRect& screen, QSize preferred, QSize smallest);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_BESIDE_WINDOW_H_
