#include "app/desktop_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace brindlewick {

QString GetDesktopFolder() {
  QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Many systems name a desktop folder that was never created.
  if (!desktop.isEmpty() && !QDir(desktop).exists()) desktop = QDir::homePath();
  if (desktop.isEmpty()) throw std::runtime_error("The desktop folder could not be determined.");
  return QDir::toNativeSeparators(desktop) + QDir::separator();
}

}  // namespace brindlewick
