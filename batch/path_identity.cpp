#include "batch/path_identity.h"

#include <system_error>

#include "batch/file_name_case.h"

namespace brindlewick {

std::filesystem::path PathIdentity::Of(const std::filesystem::path& path) {
  const auto known = paths_.find(path.native());
  if (known != paths_.end()) return known->second;
  return paths_.emplace(path.native(), CaseFolded(Resolved(path)).native()).first->second;
}

std::filesystem::path PathIdentity::Resolved(const std::filesystem::path& path) {
  if (working_folder_.empty()) working_folder_ = std::filesystem::current_path();
  const std::filesystem::path absolute = (working_folder_ / path).lexically_normal();
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(absolute, error))) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(absolute, error);
    if (!error) return target;
  }
  if (!absolute.has_filename()) return ResolvedFolder(absolute);
  return ResolvedFolder(absolute.parent_path()) / absolute.filename();
}

std::filesystem::path PathIdentity::ResolvedFolder(const std::filesystem::path& folder) {
  const auto known = folders_.find(folder.native());
  if (known != folders_.end()) return known->second;
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
  if (error) resolved = folder;
  folders_.emplace(folder.native(), resolved.native());
  return resolved;
}

}  // namespace brindlewick
