#include "app/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace brindlewick {

QString ProgramFolder(const QString& executable_folder) {
  const QDir beside(executable_folder);
  if (QFileInfo(beside.filePath(QStringLiteral("Samples"))).isDir() ||
      QFileInfo(beside.filePath(QStringLiteral("HAND-M.CUR"))).isFile()) {
    return QDir::cleanPath(executable_folder);
  }
  // The installed layout, relative to the executable's folder, so that an
  // installation that is moved or unpacked elsewhere as a whole still works.
  return QDir::cleanPath(beside.filePath(QStringLiteral(BRINDLEWICK_DATA_FROM_BIN)));
}

}  // namespace brindlewick
