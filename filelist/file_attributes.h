#ifndef BRINDLEWICK_FILELIST_FILE_ATTRIBUTES_H_
#define BRINDLEWICK_FILELIST_FILE_ATTRIBUTES_H_

#include <cstdint>

namespace brindlewick {

// The attribute bits of a file or folder, as Windows keeps them. The
// filters of the folder walk test these values. On Windows they are the
// file system's own bits. On POSIX, which has no such bits, the folder
// system derives them, and this is the one place that says how:
//
//   kReadOnly       1  the owner has no write permission (as Samba maps it)
//   kHidden         2  the name starts with "." (and is not "." or "..")
//   kSystem         4  never set
//   kDirectory     16  a folder, or a link that leads to one
//   kArchive       32  a regular file, or a link that leads to one
//   kReparsePoint 1024 a symbolic link
//
// So a plain file is 32, a hidden file its owner may write 34, a link to a
// file 1056, a folder 16; a pipe or a device is 0 (plus hidden, read-only).
using FileAttributes = std::uint32_t;

inline constexpr FileAttributes kReadOnly = 1;
inline constexpr FileAttributes kHidden = 2;
inline constexpr FileAttributes kSystem = 4;
inline constexpr FileAttributes kDirectory = 16;
inline constexpr FileAttributes kArchive = 32;
inline constexpr FileAttributes kReparsePoint = 1024;

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FILE_ATTRIBUTES_H_
