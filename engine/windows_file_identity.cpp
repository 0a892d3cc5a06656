#include <windows.h>

#include "engine/file_identity.h"

namespace brindlewick {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  // No access asked: only what the file is. Folders open only with backup
  // semantics.
  const HANDLE file =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const BOOL got = ::GetFileInformationByHandle(file, &information);
  ::CloseHandle(file);
  if (!got) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace brindlewick
