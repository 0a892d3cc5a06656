#ifndef BRINDLEWICK_APP_LIST_DROP_TARGET_H_
#define BRINDLEWICK_APP_LIST_DROP_TARGET_H_

#include <QObject>
#include <QStringList>
#include <QTreeView>

#include "filelist/file_list.h"

namespace brindlewick {

// The file list as a place to drop files and folders from a file manager.
// A drag that carries no local file is refused. A dropped file is appended
// as it is; a dropped folder adds the files of its whole tree, as the
// dropped-folder scan takes them; a dropped path that is gone by then, or
// a folder that cannot be read, is passed over without a word. The drop is
// handled once the drag is over, letting the window handle its events
// before each folder. The view and list must outlive this object.
class ListDropTarget : public QObject {
 public:
  ListDropTarget(QTreeView& view, FileList& list);

  // Appends what dropping these local paths gives, in their order.
  void AddDropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FileList& list_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_LIST_DROP_TARGET_H_
