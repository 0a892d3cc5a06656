#ifndef BRINDLEWICK_ENGINE_POSIX_LONG_PATH_H_
#define BRINDLEWICK_ENGINE_POSIX_LONG_PATH_H_

#include <filesystem>

namespace brindlewick {

// open(2) of path with the given flags, also when path is longer than the
// system lets one call take (PATH_MAX): a folder scan reaches files at any
// depth, and they must open as well. Links and ".." are followed as the
// system follows them in one long path. -1 with errno set on failure.
int OpenLongPath(const std::filesystem::path& path, int flags);

// The flags that open a folder only to look up names in it.
int FolderLookupFlags();

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_POSIX_LONG_PATH_H_
