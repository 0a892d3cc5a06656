#ifndef BRINDLEWICK_APP_SETTINGS_STORE_H_
#define BRINDLEWICK_APP_SETTINGS_STORE_H_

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
  // The stored value of key, or default_value when the key is absent. A key
  // that holds the empty text gives the empty text.
  QString ReadSetting(const QString& key, const QString& default_value) const;

  // Stores value under key, replacing any earlier value. Throws
  // SettingsWriteError when the store cannot be written; the stored value
  // is then whatever the store held before.
  void WriteSetting(const QString& key, const QString& value);
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_SETTINGS_STORE_H_
