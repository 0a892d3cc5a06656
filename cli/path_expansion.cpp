/*
 * Turns command-line paths into a list of files. Paths that are not folders are kept as given.
 * Folders are scanned through a listener that appends each found file to the same list and passes
 * every failure to skipped. Files therefore come out in argument order.
 */
#include "cli/path_expansion.h"

#include "filelist/folder_scan.h"

namespace brindlewick {
namespace {

// Gathers a scan's files and passes on what it could not take.
class GatheringListener : public FolderScanListener {
 public:
  GatheringListener(std::vector<std::filesystem::path>& files, const SkippedPath& skipped)
      : files_(files), skipped_(skipped) {}

  void LookingAt(const std::filesystem::path&) override {}
  void FileFound(const std::filesystem::path& file) override { files_.push_back(file); }
  void FolderNotListed(const std::filesystem::path& folder, const std::string& reason) override {
    skipped_(folder, reason);
  }
  void FileNotReached(const std::filesystem::path& file, const std::string& reason) override {
    skipped_(file, reason);
  }

 private:
  std::vector<std::filesystem::path>& files_;
  // Held by reference. The listener lives only inside ExpandPaths, so it never outlives the
  // caller's callback.
  const SkippedPath& skipped_;
};

// A path whose attributes cannot be read, missing or refused, counts as no folder. It is then kept
// as a file and the error is dropped.
bool LeadsToFolder(const std::filesystem::path& path, FolderSystem& folders) {
  std::error_code error;
  const std::optional<FileAttributes> attributes = folders.Attributes(path, error);
  return attributes && (*attributes & kDirectory) != 0;
}

}  // namespace

std::vector<std::filesystem::path> ExpandPaths(
    std::span<const std::filesystem::path> paths,
    const std::optional<std::filesystem::path>& extension, const SkippedPath& skipped,
    FolderSystem& folders) {
  std::vector<std::filesystem::path> files;
  GatheringListener listener(files, skipped);
  for (const std::filesystem::path& path : paths) {
    if (path.empty()) {
      skipped(path, "an empty argument names no file");
    } else if (!LeadsToFolder(path, folders)) {
      files.push_back(path);
    } else if (extension) {
      ScanFolderForExtension(path, *extension, listener, folders);
    } else {
      ScanDroppedFolder(path, listener, folders);
    }
  }
  return files;
}

}  // namespace brindlewick
