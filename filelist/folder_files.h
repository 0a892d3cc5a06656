#ifndef BRINDLEWICK_FILELIST_FOLDER_FILES_H_
#define BRINDLEWICK_FILELIST_FOLDER_FILES_H_

#include <filesystem>
#include <vector>

#include "filelist/folder_system.h"

namespace brindlewick {

// True when the path opens as an existing file: it leads (links followed)
// to a regular file or to anything else that is not a folder, such as a
// pipe or a device, opened without asking for read or write access, so no
// permission on the file is needed and nothing waits. A folder, a missing
// or malformed path and a link that leads nowhere give false. Never throws.
bool CanOpenFile(const std::filesystem::path& path,
                 FolderSystem& folders = DefaultFolderSystem()) noexcept;

// The names (no folder) of the folder's files that match the pattern (see
// WildcardPattern) and that CanOpenFile takes, hidden ones included and
// sub-folders left out, in the folder's listing order (see OpenFolder);
// empty when none qualifies. Throws std::filesystem::filesystem_error,
// with the folder and a reason for a user, when the folder cannot be
// listed.
std::vector<std::filesystem::path> ListFolderFiles(const std::filesystem::path& folder,
                                                   const std::filesystem::path& pattern,
                                                   FolderSystem& folders = DefaultFolderSystem());

// The attributes of the file an entry of an open folder leads to, when
// CanOpenFile takes it; nothing otherwise. error is set when it could not
// be reached, and stays clear for a folder.
std::optional<FileAttributes> OpenableFileAttributes(OpenFolder& folder, const FolderEntry& entry,
                                                     std::error_code& error);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FOLDER_FILES_H_
