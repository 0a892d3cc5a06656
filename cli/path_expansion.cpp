#include "cli/path_expansion.h"

#include <algorithm>
#include <deque>
#include <system_error>

namespace brindlewick {
namespace {

// What one folder holds, each list sorted by name.
struct FolderListing {
  std::vector<std::filesystem::path> files;    // regular files, links to them included
  std::vector<std::filesystem::path> folders;  // sub-folders, links to folders left out
};

// Empty when the folder cannot be listed.
FolderListing ListFolder(const std::filesystem::path& folder) {
  FolderListing listing;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
      listing.folders.push_back(entry->path());
    } else if (entry->is_regular_file(ignored)) {
      listing.files.push_back(entry->path());
    }
  }
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.folders.begin(), listing.folders.end());
  return listing;
}

void AppendFilesBelow(const std::filesystem::path& root,
                      std::vector<std::filesystem::path>& files) {
  std::deque<std::filesystem::path> waiting{root};
  while (!waiting.empty()) {
    FolderListing listing = ListFolder(waiting.front());
    waiting.pop_front();
    files.insert(files.end(), listing.files.begin(), listing.files.end());
    waiting.insert(waiting.end(), listing.folders.begin(), listing.folders.end());
  }
}

}  // namespace

std::vector<std::filesystem::path> ExpandPaths(std::span<const std::filesystem::path> paths) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& path : paths) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
      AppendFilesBelow(path, files);
    } else {
      files.push_back(path);
    }
  }
  return files;
}

}  // namespace brindlewick
