#include "app/settings_store.h"

#include <QSettings>

namespace brindlewick {
namespace {

// A fresh view of the store for each call, so that a read always sees what
// is stored now and a failed write leaves no pending value behind.
QSettings OpenStore() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarvenic", "Brindlewick");
}

}  // namespace

QString SettingsStore::ReadSetting(const QString& key, const QString& default_value) const {
  const QSettings store = OpenStore();
  const QVariant value = store.value(key);
  return value.isValid() ? value.toString() : default_value;
}

void SettingsStore::WriteSetting(const QString& key, const QString& value) {
  QSettings store = OpenStore();
  store.setValue(key, value);
  store.sync();
  if (store.status() != QSettings::NoError) {
    throw SettingsWriteError(QStringLiteral("The setting \"%1\" could not be saved in %2.")
                                 .arg(key, store.fileName())
                                 .toStdString());
  }
}

}  // namespace brindlewick
