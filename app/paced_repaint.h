#ifndef BRINDLEWICK_APP_PACED_REPAINT_H_
#define BRINDLEWICK_APP_PACED_REPAINT_H_

#include <QElapsedTimer>
#include <QWidget>

namespace brindlewick {

// Lets a widget that changes many times a second repaint at most once per
// display frame: its state changes as often as its owner sets it, but
// only the changes made in a frame's first moment are painted, and the
// widget is painted as it stands when the pacing ends. widget must outlive
// this object.
class PacedRepaint {
 public:
  explicit PacedRepaint(QWidget& widget);
  ~PacedRepaint();
  PacedRepaint(const PacedRepaint&) = delete;
  PacedRepaint& operator=(const PacedRepaint&) = delete;

  // Call before changing the widget: whether those changes are painted.
  void BeforeChange();
  // Lets the widget paint as it stands now, as before a box opens over it;
  // the pacing goes on at the next change.
  void PaintNow();

 private:
  static constexpr qint64 kFrameMilliseconds = 16;

  QWidget& widget_;
  QElapsedTimer since_painted_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PACED_REPAINT_H_
