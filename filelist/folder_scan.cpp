#include "filelist/folder_scan.h"

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "filelist/collapse_backslashes.h"
#include "filelist/failure_reasons.h"
#include "filelist/folder_files.h"
#include "filelist/invalid_chars.h"
#include "filelist/wildcard_pattern.h"

namespace brindlewick {
namespace {

using PathText = std::filesystem::path::string_type;

constexpr std::filesystem::path::value_type kSeparator = std::filesystem::path::preferred_separator;
constexpr std::filesystem::path::value_type kTilde = '~';

// Hidden system folders, and links to them, are not entered.
constexpr FileAttributes kHiddenSystemFolder = kDirectory | kHidden | kSystem;
constexpr FileAttributes kHiddenSystemFolderLink = kHiddenSystemFolder | kReparsePoint;
// A file that is hidden and archived, and nothing else, is not taken.
constexpr FileAttributes kHiddenArchivedFile = kHidden | kArchive;

// A folder still to scan.
struct WaitingFolder {
  PathText entry;  // the folder's path and one separator
  bool is_start;   // the folder the scan began with
};

// One scan: the folders still to scan, in order, and where the results go.
class TreeScan {
 public:
  TreeScan(const std::filesystem::path& pattern, FolderScanListener& listener,
           FolderSystem& folders)
      : pattern_(pattern),
        listener_(listener),
        folders_(folders),
        length_limit_(folders.PathLengthLimit()) {}

  void Run(const std::filesystem::path& folder) {
    if (folder.empty()) {
      listener_.FolderNotListed(
          folder, FolderListingReason(std::make_error_code(std::errc::no_such_file_or_directory)));
      return;
    }
    waiting_.push_back({folder.native() + kSeparator, true});
    while (!waiting_.empty()) {
      const WaitingFolder next = std::move(waiting_.front());
      waiting_.pop_front();
      Scan(next);
    }
  }

 private:
  // Takes the folder's files and queues its sub-folders.
  void Scan(const WaitingFolder& folder) {
    const PathText shown_entry = CollapseBackslashes(folder.entry).native();
    const std::filesystem::path shown =
        CollapseBackslashes(PathText(folder.entry, 0, folder.entry.size() - 1));
    listener_.LookingAt(shown);
    const bool enters_sub_folders = EntersSubFolders(folder);
    std::error_code error;
    const std::unique_ptr<OpenFolder> open = folders_.Open(folder.entry, error);
    std::vector<FolderEntry> entries;
    if (open) entries = open->ReadEntries(error);
    for (const FolderEntry& entry : entries) {
      if (enters_sub_folders && entry.type == FolderEntry::Type::Folder) {
        QueueSubFolder(*open, folder.entry, entry);
      }
    }
    if (error) {
      listener_.FolderNotListed(shown, FolderListingReason(error));
      return;
    }
    for (const FolderEntry& entry : entries) {
      if (entry.type != FolderEntry::Type::Folder) TakeFile(*open, shown_entry, entry);
    }
  }

  bool IsWithinLengthLimit(const PathText& text) const {
    return !length_limit_ || text.size() < *length_limit_;
  }

  bool PassesFolderFilter(FileAttributes attributes, const PathText& entry) {
    return (attributes != kHiddenSystemFolder && attributes != kHiddenSystemFolderLink) ||
           folders_.IsRootFolder(entry);
  }

  // True when the listing alone shows a folder that passes the filter.
  static bool IsListedAsPassingFolder(const FolderEntry& entry) {
    return entry.IsListedAsFolder() && !entry.MayHaveAttributes(kHiddenSystemFolder) &&
           !entry.MayHaveAttributes(kHiddenSystemFolderLink);
  }

  // True when the listing alone shows a file that CanOpenFile takes and
  // that is not hidden and archived only.
  static bool IsListedAsTakenFile(const FolderEntry& entry) {
    return entry.IsListedAsNonFolder() && !entry.MayHaveAttributes(kHiddenArchivedFile);
  }

  // A sub-folder's filter is passed before it is queued; the folder the
  // scan began with is scanned anyway, but entered only when it passes.
  bool EntersSubFolders(const WaitingFolder& folder) {
    if (!IsWithinLengthLimit(folder.entry)) return false;
    if (!folder.is_start) return true;
    std::error_code unknown;
    const std::optional<FileAttributes> attributes = folders_.Attributes(folder.entry, unknown);
    return !attributes || PassesFolderFilter(*attributes, folder.entry);
  }

  void QueueSubFolder(OpenFolder& open, const PathText& parent, const FolderEntry& entry) {
    if (!IsWithinLengthLimit(entry.name) || HasInvalidChars(entry.name)) return;
    PathText sub_folder = parent + entry.name + kSeparator;
    if (!IsListedAsPassingFolder(entry)) {
      std::error_code gone;
      const std::optional<FileAttributes> attributes = open.LookUp(entry, gone);
      if (!attributes || (*attributes & kDirectory) == 0 ||
          !PassesFolderFilter(*attributes, sub_folder)) {
        return;
      }
    }
    waiting_.push_back({std::move(sub_folder), false});
  }

  // shown_entry: the folder's path and separator, doubled separators made
  // single, to which a name is appended without forming a new pair.
  void TakeFile(OpenFolder& open, const PathText& shown_entry, const FolderEntry& entry) {
    const PathText& name = entry.name;
    if (name.starts_with(kTilde) || !pattern_.Matches(name)) return;
    if (!IsListedAsTakenFile(entry)) {
      std::error_code unreachable;
      const std::optional<FileAttributes> attributes =
          OpenableFileAttributes(open, entry, unreachable);
      if (!attributes) {
        if (unreachable && !IsNothingThere(unreachable)) {
          listener_.FileNotReached(shown_entry + name, FileLookupReason(unreachable));
        }
        return;
      }
      if (*attributes == kHiddenArchivedFile) return;
    }
    listener_.FileFound(shown_entry + name);
  }

  const WildcardPattern pattern_;
  FolderScanListener& listener_;
  FolderSystem& folders_;
  const std::optional<std::size_t> length_limit_;
  std::deque<WaitingFolder> waiting_;
};

}  // namespace

std::filesystem::path ExtensionPattern(const std::filesystem::path& extension) {
  std::filesystem::path pattern("*.");
  pattern += extension.native();
  return pattern;
}

void ScanFolderTree(const std::filesystem::path& folder, const std::filesystem::path& pattern,
                    FolderScanListener& listener, FolderSystem& folders) {
  TreeScan(pattern, listener, folders).Run(folder);
}

void ScanFolderForExtension(const std::filesystem::path& folder,
                            const std::filesystem::path& extension, FolderScanListener& listener,
                            FolderSystem& folders) {
  ScanFolderTree(folder, ExtensionPattern(extension), listener, folders);
}

void ScanDroppedFolder(const std::filesystem::path& folder, FolderScanListener& listener,
                       FolderSystem& folders) {
  ScanFolderTree(folder, kEveryFilePattern, listener, folders);
}

}  // namespace brindlewick
