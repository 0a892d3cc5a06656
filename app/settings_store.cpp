/*
 * Opens a new QSettings for each read and write, either the user's store under the organisation
 * and application names or the given file, so no value is held between calls.
 */
#include "app/settings_store.h"

namespace brindlewick {

SettingsStore::SettingsStore(QSettings::Format format, const QString& file_name)
    : format_(format), file_name_(file_name) {}

QSettings SettingsStore::Open() const {
  if (file_name_.isEmpty()) {
    return QSettings(format_, QSettings::UserScope, "Tarvenic", "Brindlewick");
  }
  return QSettings(file_name_, format_);
}

QString SettingsStore::ReadSetting(const QString& key, const QString& default_value) const {
  const QSettings store = Open();
  const QVariant value = store.value(key);
  // isValid tells an absent key from one holding the empty text.
  return value.isValid() ? value.toString() : default_value;
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
  QSettings store = Open();
  store.setValue(key, value);
  store.sync();
  // A write is synced at once, and its status is checked only after the sync.
  if (store.status() != QSettings::NoError) {
    throw SettingsWriteError(QStringLiteral("The setting \"%1\" could not be saved in %2.")
                                 .arg(key, store.fileName())
                                 .toStdString());
  }
}

}  // namespace brindlewick
