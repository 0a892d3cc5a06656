#ifndef BRINDLEWICK_CLI_PATH_EXPANSION_H_
#define BRINDLEWICK_CLI_PATH_EXPANSION_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "filelist/folder_system.h"

namespace brindlewick {

// Told about a path that the expansion could not take, with the reason.
using SkippedPath = std::function<void(const std::filesystem::path&, const std::string&)>;

// The files that the given paths stand for, in the order given. A folder
// (links followed) stands for the files that dropping it on the window's
// list adds (ScanDroppedFolder), or, with an extension, those that "Add All
// File(s) In Folder" adds for that extension (ScanFolderForExtension): level
// by level, hidden files, "~" names and hidden system folders left out as
// the scan says. Any other path, missing or not, stands for itself. An
// empty path, a folder that could not be listed, and a file in a listed
// folder that could not be reached, are told to skipped; the filters are
// silent.
std::vector<std::filesystem::path> ExpandPaths(
    std::span<const std::filesystem::path> paths,
    const std::optional<std::filesystem::path>& extension, const SkippedPath& skipped,
    FolderSystem& folders = DefaultFolderSystem());

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_PATH_EXPANSION_H_
