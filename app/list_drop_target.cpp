/*
 * Turns drags onto the list's viewport into additions to the list. An event filter on the viewport
 * accepts a drag only while its data names a local file. A drop posts AddDropped with those paths
 * as a queued call. AddDropped walks the paths in order: folders are scanned through a ListFiller,
 * and existing files are appended directly.
 */
#include "app/list_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/list_filler.h"
#include "app/yield.h"
#include "engine/text_file.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

// Keeps only the urls that name local files, in their order, so a drag carrying only remote links
// gives an empty list and is refused.
QStringList LocalPaths(const QMimeData& data) {
  QStringList paths;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

}  // namespace

ListDropTarget::ListDropTarget(QTreeView& view, FileList& list) : list_(list) {
  view.setAcceptDrops(true);
  view.viewport()->setAcceptDrops(true);
  view.viewport()->installEventFilter(this);
}

bool ListDropTarget::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (LocalPaths(*drag->mimeData()).isEmpty()) {
        drag->ignore();
      } else {
        drag->acceptProposedAction();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = LocalPaths(*drop->mimeData());
      if (paths.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // Queued so that the scan, which yields to the event loop, begins only after the drop event
      // has returned.
      QMetaObject::invokeMethod(
          this, [this, paths] { AddDropped(paths); }, Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}

void ListDropTarget::AddDropped(const QStringList& paths) {
  ListFiller filler(list_, Yield);
  for (const QString& path : paths) {
    const std::filesystem::path dropped = PathOfText(path);
    if (IsFolder(dropped)) {
      ScanDroppedFolder(dropped, filler);
      // The filler holds back a folder's files until the next folder starts, so the last folder's
      // files reach the list here, before the next dropped path is appended.
      filler.Flush();
    } else if (FileExists(dropped)) {
      list_.AppendPath(path);
    }
  }
}

}  // namespace brindlewick
