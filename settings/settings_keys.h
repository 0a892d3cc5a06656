#ifndef BRINDLEWICK_SETTINGS_SETTINGS_KEYS_H_
#define BRINDLEWICK_SETTINGS_SETTINGS_KEYS_H_

#include <QString>

namespace brindlewick {

// The keys of the settings store, with the default each reader supplies
// when the key is absent.

// The chosen operation, "1" to "5".
inline constexpr char kOptionKey[] = "Option";
inline constexpr char kOptionDefault[] = "1";

// The output folder shown in Text9; its default is the desktop folder.
inline constexpr char kOutputFolderKey[] = "Output Folder";

// The extension that "Add All File(s) In Folder" offers.
inline constexpr char kExtensionKey[] = "Extension";
inline constexpr char kExtensionDefault[] = "txt";

// The folder last scanned, where both folder dialogs start; empty when
// absent.
inline constexpr char kLastFolderKey[] = "LastFolder";

// The output folder last chosen with the browse button; only written.
inline constexpr char kLastFolderDotKey[] = "LastFolderDot";

// The stored list of sample files; empty when absent at start-up.
inline constexpr char kSnapshotKey[] = "Snapshot";

// The key of text box n: "Text1" to "Text8", and "Output Folder" for Text9.
// Absent text boxes read as the empty text.
inline QString TextBoxKey(int n) {
  return n == 9 ? QLatin1String(kOutputFolderKey) : QStringLiteral("Text%1").arg(n);
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_SETTINGS_SETTINGS_KEYS_H_
