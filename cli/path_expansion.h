#ifndef BRINDLEWICK_CLI_PATH_EXPANSION_H_
#define BRINDLEWICK_CLI_PATH_EXPANSION_H_

#include <filesystem>
#include <span>
#include <vector>

namespace brindlewick {

// The files that the given paths stand for, in the order given. A folder
// stands for every regular file below it, level by level: its own files,
// then those of its sub-folders, then those one level deeper, and so on;
// the files of each folder sorted by name, and the folders of a level in
// the order of their parents, each parent's sub-folders sorted by name.
// Symbolic links to folders are not followed; a folder that cannot be
// listed gives nothing. Any other path, missing or not, stands for itself.
std::vector<std::filesystem::path> ExpandPaths(std::span<const std::filesystem::path> paths);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_PATH_EXPANSION_H_
