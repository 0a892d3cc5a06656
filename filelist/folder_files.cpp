/*
 * Decides what counts as an openable file and lists a folder's files that match a pattern.
 * CanOpenFile and OpenableFileAttributes look up what a path or entry leads to and refuse anything
 * carrying kDirectory. ListFolderFiles reads the whole listing through a FolderSystem and throws
 * on any listing failure. It then keeps the matching entries that the listing or a lookup shows
 * are no folder.
 */
#include "filelist/folder_files.h"

#include "filelist/failure_reasons.h"
#include "filelist/wildcard_pattern.h"

namespace brindlewick {

bool CanOpenFile(const std::filesystem::path& path, FolderSystem& folders) noexcept {
  try {
    std::error_code error;
    const std::optional<FileAttributes> attributes = folders.Attributes(path, error);
    // No attributes, whatever the cause, gives false, and so does any exception.
    return attributes && (*attributes & kDirectory) == 0;
  } catch (...) {
    return false;
  }
}

std::optional<FileAttributes> OpenableFileAttributes(OpenFolder& folder, const FolderEntry& entry,
                                                     std::error_code& error) {
  if (entry.type == FolderEntry::Type::Folder) return std::nullopt;
  const std::optional<FileAttributes> attributes = folder.LookUp(entry, error);
  if (!attributes || (*attributes & kDirectory) != 0) return std::nullopt;
  return attributes;
}

std::vector<std::filesystem::path> ListFolderFiles(const std::filesystem::path& folder,
                                                   const std::filesystem::path& pattern,
                                                   FolderSystem& folders) {
  std::filesystem::path::string_type text = folder.native();
  if (text.empty() || text.back() != std::filesystem::path::preferred_separator) {
    text.push_back(std::filesystem::path::preferred_separator);
  }
  std::error_code error;
  const std::unique_ptr<OpenFolder> open = folders.Open(text, error);
  std::vector<FolderEntry> entries;
  if (open) entries = open->ReadEntries(error);
  // Open and ReadEntries share one error, so a failed open or a read that fails part-way both
  // throw, and no partial list is returned.
  if (error) throw std::filesystem::filesystem_error(FolderListingReason(error), folder, error);

  const WildcardPattern matcher(pattern);
  std::vector<std::filesystem::path> names;
  for (const FolderEntry& entry : entries) {
    std::error_code unreachable;
    if (matcher.Matches(entry.name) &&
        (entry.IsListedAsNonFolder() || OpenableFileAttributes(*open, entry, unreachable))) {
      names.push_back(entry.name);
    }
  }
  return names;
}

}  // namespace brindlewick
