#ifndef BRINDLEWICK_APP_LIST_HANDLERS_H_
#define BRINDLEWICK_APP_LIST_HANDLERS_H_

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QTreeView>

#include "app/window_pointer.h"
#include "filelist/file_list.h"

namespace brindlewick {

// What the user does to the file list directly:
// - a double-click anywhere on the list, or the Delete key, removes the
//   selected item, unless the window is busy; a click where no item is
//   keeps the selection;
// - the current item is kept in view wherever it moves (keys, removals,
//   the program), except while a button is held on the list;
// - dragging with a button held moves the clicked item's path through the
//   list, one exchange with the item under the pointer at a time, selecting
//   where it lands and scrolling when the pointer nears the list's top or
//   bottom edge. Reordering is allowed while the window is busy.
// The list shows the drag pointer from drag_pointer_file while a button is
// held after a click on an item (the arrow when that file is missing), and
// the window's pointer otherwise. The view, list and pointer must outlive
// this object.
class ListHandlers : public QObject {
 public:
  ListHandlers(QTreeView& view, FileList& list, const WindowPointer& window_pointer,
               QString drag_pointer_file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RemoveSelected();
  void ItemClick();
  void ButtonReleased();
  void PointerMoved(const QPoint& position);
  void RevealNeighbour(int index, const QPoint& position);

  QTreeView& view_;
  FileList& list_;
  const WindowPointer& window_pointer_;
  QString drag_pointer_file_;
  bool drag_active_ = false;
  // The item whose path travels; none once that item is gone.
  QPersistentModelIndex drag_item_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_LIST_HANDLERS_H_
