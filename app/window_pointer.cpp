/*
 * Keeps one pointer shape for a window and copies its cursor to the window and to every follower
 * whenever the shape or the custom image changes. Watched widgets report Enter events and mouse
 * moves through the event filter, which turns them into hovers: the custom shape over hand areas,
 * and the default shape over other watched widgets. A hover is ignored while the shape is Busy.
 */
#include "app/window_pointer.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace brindlewick {

WindowPointer::WindowPointer(QWidget& window) : window_(window) { Apply(); }

void WindowPointer::SetShape(PointerShape shape) {
  // An unchanged shape skips Apply, so repeated moves over one area do not reset every cursor.
  if (shape == shape_) return;
  shape_ = shape;
  Apply();
}

void WindowPointer::SetCustomImage(const QCursor& image) {
  custom_image_ = image;
  Apply();
}

void WindowPointer::AddFollower(QWidget& widget) {
  followers_.append(&widget);
  widget.setCursor(CursorOfShape());
}

void WindowPointer::HandOver(QWidget& widget) {
  hand_areas_.append(&widget);
  Watch(widget);
}

void WindowPointer::ArrowOver(QWidget& widget) { Watch(widget); }

void WindowPointer::Watch(QWidget& widget) {
  widget.setMouseTracking(true);
  widget.installEventFilter(this);
}

bool WindowPointer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove) return false;
  // A move over a child reaches its parents too; only the widget right
  // under the pointer counts.
  const QPoint position = static_cast<QSinglePointEvent*>(event)->position().toPoint();
  // childAt is null only when no child lies under the point. A move over a child of a watched
  // frame therefore leaves the frame's rule out, and an unwatched child keeps the shape as it was.
  if (static_cast<QWidget*>(watched)->childAt(position) == nullptr) {
    Hover(hand_areas_.contains(watched) ? PointerShape::Custom : PointerShape::Default);
  }
  return false;
}

void WindowPointer::Hover(PointerShape shape) {
  if (shape_ != PointerShape::Busy) SetShape(shape);
}

QCursor WindowPointer::CursorOfShape() const {
  switch (shape_) {
    case PointerShape::Busy:
      return QCursor(Qt::WaitCursor);
    case PointerShape::Custom:
      return custom_image_.value_or(QCursor(Qt::ArrowCursor));
    case PointerShape::Default:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

void WindowPointer::Apply() {
  const QCursor cursor = CursorOfShape();
  window_.setCursor(cursor);
  for (QWidget* follower : followers_) follower->setCursor(cursor);
}

}  // namespace brindlewick
