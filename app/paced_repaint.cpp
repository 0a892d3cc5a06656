/*
 * Turns the widget's updates on for a change only when 16 milliseconds have passed since the last
 * painted one.
 */
#include "app/paced_repaint.h"

namespace brindlewick {

PacedRepaint::PacedRepaint(QWidget& widget) : widget_(widget) {}

PacedRepaint::~PacedRepaint() { widget_.setUpdatesEnabled(true); }

void PacedRepaint::PaintNow() { widget_.setUpdatesEnabled(true); }

void PacedRepaint::BeforeChange() {
  // An unstarted timer makes the first change due.
  const bool frame_due =
      !since_painted_.isValid() || since_painted_.elapsed() >= kFrameMilliseconds;
  if (frame_due) since_painted_.start();
  widget_.setUpdatesEnabled(frame_due);
}

}  // namespace brindlewick
