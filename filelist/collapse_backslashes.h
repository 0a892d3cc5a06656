#ifndef BRINDLEWICK_FILELIST_COLLAPSE_BACKSLASHES_H_
#define BRINDLEWICK_FILELIST_COLLAPSE_BACKSLASHES_H_

#include <filesystem>

namespace brindlewick {

// The path with doubled separators made single. Scanning from the left,
// every pair of consecutive separators becomes one, without overlap: three
// in a row become two, four become two. A path that starts with a
// separator keeps one leading run, however long it was: two separators on
// Windows, where a leading pair names a network share, and one on POSIX,
// where a leading separator is the file-system root ("//usr//bin" gives
// "/usr/bin"). Only the platform's separator counts; a path of separators
// alone gives the leading run alone.
std::filesystem::path CollapseBackslashes(const std::filesystem::path& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_COLLAPSE_BACKSLASHES_H_
