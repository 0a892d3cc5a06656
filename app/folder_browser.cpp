/*
 * Asks for a folder and normalizes the answer. cleanPath drops a final separator, so "/srv/out/"
 * becomes "/srv/out", and only a root gets its separator back.
 */
#include "app/folder_browser.h"

#include <QDir>

namespace brindlewick {

QString BrowseForFolder(Prompts& prompts, const QString& title, const QString& start_folder) {
  const QString chosen = prompts.ChooseFolder(title, start_folder);
  if (chosen.isEmpty()) return QString();
  QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
  if (QDir(folder).isRoot() && !folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

}  // namespace brindlewick
