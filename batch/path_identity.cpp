/*
 * Maps paths to FileKeys, keeping each spelling's answer in paths_ and each folder's identity in
 * folders_, so the file system is asked once for each. Looked tries the file's own identity, then
 * its folder's identity with the case-folded name, then the case-folded normal path.
 */
#include "batch/path_identity.h"

#include <functional>

#include "batch/file_name_case.h"

namespace brindlewick {

std::size_t FileKeyHash::operator()(const FileKey& key) const noexcept {
  const std::size_t device = std::hash<std::uint64_t>{}(key.identity.device);
  const std::size_t file = std::hash<std::uint64_t>{}(key.identity.file);
  const std::size_t name = std::hash<std::filesystem::path::string_type>{}(key.name);
  // Each part is hashed on its own and mixed with a factor of 31, so equal keys always hash alike.
  return (device * 31 + file) * 31 + name;
}

FileKey PathIdentity::Of(const std::filesystem::path& path) {
  const auto known = paths_.find(path.native());
  if (known != paths_.end()) return known->second;
  // The answer is stored even when nothing is found, so a missing file is not looked up again.
  return paths_.emplace(path.native(), Looked(path)).first->second;
}

FileKey PathIdentity::Looked(const std::filesystem::path& path) {
  if (const std::optional<FileIdentity> identity = IdentityOf(path)) return {*identity, {}};
  if (path.has_filename()) {
    if (const std::optional<FileIdentity> folder = FolderOf(path)) {
      return {*folder, CaseFolded(path.filename()).native()};
    }
  }
  // Neither the file nor its folder exists: the identity stays default and only the normal
  // spelling tells keys apart.
  return {{}, CaseFolded(path.lexically_normal()).native()};
}

std::optional<FileIdentity> PathIdentity::FolderOf(const std::filesystem::path& path) {
  // A bare name's folder is the working folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const auto known = folders_.find(folder.native());
  if (known != folders_.end()) return known->second;
  return folders_.emplace(folder.native(), IdentityOf(folder)).first->second;
}

}  // namespace brindlewick
