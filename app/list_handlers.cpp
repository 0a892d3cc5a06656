#include "app/list_handlers.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

namespace brindlewick {

ListHandlers::ListHandlers(QTreeView& view, FileList& list, const WindowPointer& window_pointer,
                           QString drag_pointer_file)
    : view_(view),
      list_(list),
      window_pointer_(window_pointer),
      drag_pointer_file_(std::move(drag_pointer_file)) {
  // While a button is held, scrolling follows the exchanges only, never the
  // pointer alone; Qt's own following of the pointer and of the current
  // item is off, and the current item is followed here instead.
  view_.setAutoScroll(false);
  view_.installEventFilter(this);
  view_.viewport()->installEventFilter(this);
  connect(&view_, &QAbstractItemView::pressed, this, [this] { ItemClick(); });
  connect(list_.Selection(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!drag_active_ && current.isValid()) view_.scrollTo(current);
          });
}

bool ListHandlers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      RemoveSelected();
      return true;
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      drag_active_ = true;
      // The view would clear the selection, which a double-click there
      // is to remove.
      return !view_.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid();
    case QEvent::MouseButtonRelease:
      ButtonReleased();
      break;
    case QEvent::MouseMove:
      PointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
      break;
    case QEvent::MouseButtonDblClick:
      RemoveSelected();
      return true;
    default:
      break;
  }
  return false;
}

void ListHandlers::RemoveSelected() {
  if (window_pointer_.Shape() == PointerShape::Busy) return;
  if (list_.Count() == 0) return;
  const int selected = list_.SelectedIndex();
  if (selected == 0) return;
  list_.RemoveAt(selected);
}

void ListHandlers::ItemClick() {
  const QPixmap image(drag_pointer_file_);
  view_.viewport()->setCursor(image.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(image));
  const int selected = list_.SelectedIndex();
  drag_item_ = selected == 0 ? QModelIndex() : list_.index(selected - 1);
}

void ListHandlers::ButtonReleased() {
  drag_active_ = false;
  view_.viewport()->unsetCursor();
}

void ListHandlers::PointerMoved(const QPoint& position) {
  if (!drag_active_) return;
  const QModelIndex hover_item = view_.indexAt(position);
  if (!hover_item.isValid() || !drag_item_.isValid()) return;
  const int from = drag_item_.row() + 1;
  const int to = hover_item.row() + 1;
  if (list_.PathAt(from) == list_.PathAt(to)) return;
  list_.ExchangePaths(from, to);
  list_.Select(to);
  drag_item_ = list_.index(to - 1);
  RevealNeighbour(to, position);
}

// Near the top edge the row above comes into view, near the bottom edge the
// row below; the bands are one row high.
void ListHandlers::RevealNeighbour(int index, const QPoint& position) {
  const int band = view_.visualRect(list_.index(index - 1)).height();
  if (position.y() < band && index > 1) {
    view_.scrollTo(list_.index(index - 2));
  } else if (position.y() > view_.viewport()->height() - band && index + 1 <= list_.Count()) {
    view_.scrollTo(list_.index(index));
  }
}

}  // namespace brindlewick
