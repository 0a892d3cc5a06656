#ifndef BRINDLEWICK_SETTINGS_TESTING_TEMPORARY_SETTINGS_H_
#define BRINDLEWICK_SETTINGS_TESTING_TEMPORARY_SETTINGS_H_

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "settings/settings_store.h"

namespace brindlewick {

// A settings store of the test's own, an INI file in a temporary folder, so
// that no test reaches the user's settings.
class TemporarySettingsTest : public ::testing::Test {
 protected:
  // What Stored gives for an absent key.
  static constexpr char kAbsent[] = "<absent>";

  QString Stored(const char* key) const {
    return settings_.ReadSetting(QLatin1String(key), QLatin1String(kAbsent));
  }
  void Store(const char* key, const QString& value) {
    settings_.WriteSetting(QLatin1String(key), value);
  }

  // Every later write fails: the store's folder is taken by a file.
  void MakeStoreUnwritable() {
    const QString store_folder = settings_folder_.filePath(QStringLiteral("Tarvenic"));
    ASSERT_TRUE(QDir(store_folder).removeRecursively());
    QFile blocker(store_folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }

  QTemporaryDir settings_folder_;
  SettingsStore settings_{QSettings::IniFormat,
                          settings_folder_.filePath(QStringLiteral("Tarvenic/Brindlewick.ini"))};
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_SETTINGS_TESTING_TEMPORARY_SETTINGS_H_
