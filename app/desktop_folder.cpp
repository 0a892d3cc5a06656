#include "app/desktop_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace brindlewick {

QString GetDesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (desktop.isEmpty()) throw std::runtime_error("The desktop folder could not be determined.");
  return QDir::toNativeSeparators(desktop) + QDir::separator();
}

}  // namespace brindlewick
