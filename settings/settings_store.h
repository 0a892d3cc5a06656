#ifndef BRINDLEWICK_SETTINGS_SETTINGS_STORE_H_
#define BRINDLEWICK_SETTINGS_SETTINGS_STORE_H_

#include <QHash>
#include <QSettings>
#include <QString>
#include <stdexcept>

namespace brindlewick {

// A settings write that did not reach the store; what() names the place of
// the store and the reason, ready to show to a user.
class SettingsWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's last choices: named text values under Tarvenic/Brindlewick in
// the user's settings area (the registry on Windows, a file under the
// user's configuration folder elsewhere). Every read sees the last write,
// and every write lasts before it returns, as long as the store can be
// written; a value that could not be written lasts as long as this object.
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

  // Stores value under key, replacing any earlier value. When the store
  // cannot be written, value is kept here instead, for ReadSetting to give
  // back, and the store holds what it held before; the first write of this
  // object that fails throws SettingsWriteError, and the later ones are
  // quiet. Each write tries the store again.
  void WriteSetting(const QString& key, const QString& value);

 private:
  // A fresh view of the store for each call, so that a read always sees
  // what is stored now and a failed write leaves no pending value behind.
  QSettings Open() const;

  QSettings::Format format_ = QSettings::NativeFormat;
  QString file_name_;  // empty: the user's own store
  // The values that could not be written, by key.
  QHash<QString, QString> unsaved_;
  bool failure_told_ = false;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_SETTINGS_SETTINGS_STORE_H_
