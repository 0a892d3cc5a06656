#ifndef BRINDLEWICK_ENGINE_FILE_IDENTITY_H_
#define BRINDLEWICK_ENGINE_FILE_IDENTITY_H_

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace brindlewick {

// What a file is, whatever path leads to it: its device and inode number
// on POSIX, its volume serial number and file index on Windows. Two paths
// name the same file exactly when their identities are equal, however
// they are spelled, and through whatever links, "..", mounts and (on
// Windows) letter case.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;

  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file or folder that path names, following links;
// nothing when there is none or it cannot be reached. Paths of any length
// are taken. Safe to call from several threads at once.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_FILE_IDENTITY_H_
