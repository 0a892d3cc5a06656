/*
 * Records the files of the program's Samples folder as one scrambled setting, and later appends
 * those that still exist to a file list. RecordSampleList joins the full paths with the separator,
 * turns them into bytes in the platform's narrow encoding, scrambles them with the sample key and
 * stores the result as ANSI text under the Snapshot key. LoadSampleFiles undoes each step in
 * reverse order and then splits the text. Both sides must use the same key, separator and pair of
 * encodings, or the loaded paths come back garbled.
 */
#include "samples/sample_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <string>

#include "engine/codec.h"
#include "engine/text_file.h"
#include "filelist/folder_files.h"
#include "filelist/path_text.h"
#include "samples/scramble.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

// Joins the paths when recording and splits them when loading, so both directions must use this
// same character.
constexpr char kSeparator = '|';

// The scrambled codes are the list's bytes in the platform's narrow
// encoding; the store keeps them as ANSI text, one character a code.
QString StoredForm(const QString& list, const std::function<void()>& yield) {
  const QByteArray bytes = QFile::encodeName(list);
  const std::string scrambled =
      ScrambleText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                   kSampleListKey, yield);
  return QString::fromStdU16String(DecodeAnsi(scrambled));
}

// Undoes StoredForm step by step in reverse order: ANSI text back to codes, unscramble them, then
// turn the narrow bytes back into the joined path list.
QString ListOfStoredForm(const QString& stored, const std::function<void()>& yield) {
  const std::string scrambled = EncodeAnsi(stored.toStdU16String());
  const std::string bytes = UnscrambleText(scrambled, kSampleListKey, yield);
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

}  // namespace

QString SampleFolder(const QString& program_folder) {
  return QDir::toNativeSeparators(program_folder) + QDir::separator() + QStringLiteral("Samples");
}

void RecordSampleList(const QString& program_folder, SettingsStore& settings,
                      const std::function<void()>& yield) {
  const QString folder = SampleFolder(program_folder);
  QStringList paths;
  // Each listed name is joined to the folder with native separators, so the stored paths have the
  // same form that LoadSampleFiles later compares against list items.
  for (const std::filesystem::path& name : ListFolderFiles(PathOfText(folder), "*.*")) {
    paths.append(folder + QDir::separator() + TextOfPath(name));
  }
  settings.WriteSetting(QLatin1String(kSnapshotKey),
                        StoredForm(paths.join(QLatin1Char(kSeparator)), yield));
}

void LoadSampleFiles(FileList& list, const SettingsStore& settings,
                     const std::function<void()>& yield) {
  const QString stored = settings.ReadSetting(QLatin1String(kSnapshotKey), QString());
  const QString samples = ListOfStoredForm(stored, yield);
  // Needed because splitting the empty text gives one empty path rather than no paths.
  if (samples.isEmpty()) return;
  for (const QString& path : samples.split(QLatin1Char(kSeparator))) {
    // Skips samples deleted since recording; files added since recording never load, because only
    // the stored list is read.
    if (!FileExists(PathOfText(path))) continue;
    // Keeps repeated loads from adding duplicates; the comparison is exact, so a path in another
    // letter case counts as a different path.
    if (IsPathInList(list, path)) continue;
    list.AppendPath(path);
  }
}

bool IsPathInList(const FileList& list, const QString& path) {
  bool found = false;
  // The list's positions run from 1 to Count(), inclusive.
  for (int i = 1; i <= list.Count(); ++i) {
    if (list.PathAt(i) == path) found = true;
  }
  return found;
}

}  // namespace brindlewick
