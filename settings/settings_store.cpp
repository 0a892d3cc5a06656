/*
 * Reads and writes named text settings through a QSettings opened afresh for each call, with a
 * per-object fallback for values that fail to write. WriteSetting syncs at once and checks the
 * status. On failure it keeps the value in unsaved_, which ReadSetting consults before the store,
 * and it throws at most one SettingsWriteError per object, with a reason from WhyNotWritable.
 */
#include "settings/settings_store.h"

#include <QFileInfo>
#include <utility>

namespace brindlewick {
namespace {

// Why the store's file cannot be written, as far as its place tells: it or
// a folder on its path is in the way of what it must be, or its folder
// takes no new files.
QString WhyNotWritable(const QString& file_name) {
  const QFileInfo file(file_name);
  if (file.isDir()) return QStringLiteral("it is a folder");
  if (file.exists() && !file.isWritable()) return QStringLiteral("it is read-only");
  QFileInfo folder(file.absolutePath());
  while (!folder.exists() && !folder.isRoot()) folder = QFileInfo(folder.absolutePath());
  if (!folder.isDir()) {
    return QStringLiteral("%1 is a file, not a folder").arg(folder.absoluteFilePath());
  }
  if (!folder.isWritable()) {
    return QStringLiteral("the folder %1 cannot be written").arg(folder.absoluteFilePath());
  }
  // Reached when nothing found on the path explains the failure.
  return QStringLiteral("it cannot be written");
}

}  // namespace

SettingsStore::SettingsStore(QSettings::Format format, const QString& file_name)
    : format_(format), file_name_(file_name) {}

QSettings SettingsStore::Open() const {
  if (file_name_.isEmpty()) {
    // An empty file name selects the user-scope store of the given format.
    return QSettings(format_, QSettings::UserScope, "Tarvenic", "Brindlewick");
  }
  return QSettings(file_name_, format_);
}

QString SettingsStore::ReadSetting(const QString& key, const QString& default_value) const {
  // A value kept after a failed write takes precedence over the store, so a read returns the last
  // write even when it did not persist.
  if (const auto unsaved = unsaved_.constFind(key); unsaved != unsaved_.cend()) return *unsaved;
  const QSettings store = Open();
  const QVariant value = store.value(key);
  return value.isValid() ? value.toString() : default_value;
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
  QSettings store = Open();
  store.setValue(key, value);
  // Writes now, so that the status read next reflects this write.
  store.sync();
  if (store.status() == QSettings::NoError) {
    // A later successful write drops any kept value, so reads go back to the store.
    unsaved_.remove(key);
    return;
  }
  unsaved_.insert(key, value);
  // std::exchange sets the flag and returns its old value, so only the first failure throws; later
  // failures only keep their values.
  if (std::exchange(failure_told_, true)) return;
  throw SettingsWriteError(QStringLiteral("The settings cannot be saved in %1: %2. Your choices "
                                          "are kept until the program ends.")
                               .arg(store.fileName(), WhyNotWritable(store.fileName()))
                               .toStdString());
}

}  // namespace brindlewick
