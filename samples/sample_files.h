#ifndef BRINDLEWICK_SAMPLES_SAMPLE_FILES_H_
#define BRINDLEWICK_SAMPLES_SAMPLE_FILES_H_

#include <QString>
#include <functional>

#include "filelist/file_list.h"
#include "settings/settings_store.h"

namespace brindlewick {

// The question asked after the samples are loaded.
inline constexpr char kOpenSampleFolderQuestion[] =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";

// The folder of the shipped sample files: "Samples" in the program's folder.
QString SampleFolder(const QString& program_folder);

// Lists the files of the sample folder (hidden ones included, sub-folders
// left out) and stores their full paths, joined by "|" and scrambled, under
// "Snapshot"; the empty text when there are none. Throws when the folder
// cannot be listed or the store cannot be written. yield is called once
// per character scrambled.
void RecordSampleList(const QString& program_folder, SettingsStore& settings,
                      const std::function<void()>& yield);

// Appends every stored sample path that still names a file and is not in
// the list yet, in the stored order, exactly as stored. yield is called
// once per character unscrambled.
void LoadSampleFiles(FileList& list, const SettingsStore& settings,
                     const std::function<void()>& yield);

// True when some item of the list is exactly path (case-sensitive).
bool IsPathInList(const FileList& list, const QString& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_SAMPLES_SAMPLE_FILES_H_
