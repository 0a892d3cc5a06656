#ifndef BRINDLEWICK_APP_SETTINGS_STORE_H_
#define BRINDLEWICK_APP_SETTINGS_STORE_H_

#include <QSettings>
#include <QString>
#include <stdexcept>

namespace brindlewick {

// A settings write that did not reach the store; what() names the key and
// the place of the store, ready to show to a user.
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's last choices: named text values under Tarvenic/Brindlewick in
// the user's settings area (the registry on Windows, a file under the
// user's configuration folder elsewhere). Nothing is cached: every read
// sees the last write, and every write lasts before it returns.
class SettingsStore {
 public:
  // The user's own store.
  SettingsStore() = default;
  // A store of the given format at the given place instead: for tests,
  // which pass QSettings::IniFormat and a file in a temporary folder, so
  // that none reaches the user's settings (or, on Windows, the registry).
  SettingsStore(QSettings::Format format, const QString& file_name);

  // The stored value of key, or default_value when the key is absent. A key
  // that holds the empty text gives the empty text.
  QString ReadSetting(const QString& key, const QString& default_value) const;

  // Stores value under key, replacing any earlier value. Throws
  // SettingsWriteError when the store cannot be written; the stored value
  // is then whatever the store held before.
  void WriteSetting(const QString& key, const QString& value);

 private:
  // A fresh view of the store for each call, so that a read always sees
  // what is stored now and a failed write leaves no pending value behind.
  QSettings Open() const;

  QSettings::Format format_ = QSettings::NativeFormat;
  QString file_name_;  // empty: the user's own store
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_SETTINGS_STORE_H_
