#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "filelist/folder_system.h"

// The folder system of a POSIX machine. Paths of any length are reached by
// opening their leading folders in pieces shorter than PATH_MAX and going
// on relative to the folder opened last, so depth alone never makes a path
// unreachable. Attributes are derived as file_attributes.h says.

namespace brindlewick {
namespace {

#ifdef O_PATH
constexpr int kFolderToResolveFrom = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderToResolveFrom = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

std::error_code LastError() { return {errno, std::generic_category()}; }

// Owns a file descriptor; empty stands for the working folder.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  // The descriptor to resolve relative paths from.
  int base() const { return fd_ >= 0 ? fd_ : AT_FDCWD; }

 private:
  int fd_ = -1;
};

// A path as the system can resolve it: a folder held open, and the rest of
// the path, shorter than PATH_MAX, relative to that folder.
struct ReachablePath {
  Descriptor folder;
  std::string rest;
};

std::optional<ReachablePath> Reach(const std::string& path, std::error_code& error) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    error = std::make_error_code(path.empty() ? std::errc::no_such_file_or_directory
                                              : std::errc::invalid_argument);
    return std::nullopt;
  }
  ReachablePath reach;
  std::size_t start = 0;
  while (path.size() - start >= PATH_MAX) {
    // The longest piece, ending in a separator, that the system takes.
    const std::size_t cut = path.rfind('/', start + PATH_MAX - 2);
    if (cut == std::string::npos || cut < start || (cut == start && start != 0)) {
      error = std::make_error_code(std::errc::filename_too_long);
      return std::nullopt;
    }
    const std::string piece = path.substr(start, cut + 1 - start);
    const int fd = ::openat(reach.folder.base(), piece.c_str(), kFolderToResolveFrom);
    if (fd < 0) {
      error = LastError();
      return std::nullopt;
    }
    reach.folder = Descriptor(fd);
    start = path.find_first_not_of('/', cut + 1);
    if (start == std::string::npos) start = path.size();
  }
  reach.rest = start == path.size() ? "." : path.substr(start);
  return reach;
}

bool IsHiddenName(std::string_view name) {
  return name.starts_with('.') && name != "." && name != "..";
}

// The attributes of a name whose target has the given status.
FileAttributes AttributesOf(const struct stat& target, bool is_link, std::string_view name) {
  FileAttributes attributes = 0;
  if ((target.st_mode & S_IWUSR) == 0) attributes |= kReadOnly;
  if (IsHiddenName(name)) attributes |= kHidden;
  if (S_ISDIR(target.st_mode)) attributes |= kDirectory;
  if (S_ISREG(target.st_mode)) attributes |= kArchive;
  if (is_link) attributes |= kReparsePoint;
  return attributes;
}

// The path without its trailing separators; the root stays "/".
std::string_view WithoutTrailingSeparators(std::string_view path) {
  const std::size_t last = path.find_last_not_of('/');
  return last == std::string_view::npos ? path.substr(0, 1) : path.substr(0, last + 1);
}

std::string_view LastName(std::string_view path) {
  const std::string_view trimmed = WithoutTrailingSeparators(path);
  const std::size_t separator = trimmed.find_last_of('/');
  return separator == std::string_view::npos ? trimmed : trimmed.substr(separator + 1);
}

constexpr FileAttributes kEveryAttribute =
    kReadOnly | kHidden | kSystem | kDirectory | kArchive | kReparsePoint;

// A link's own status tells nothing of what it leads to.
void SetLink(FolderEntry& entry) {
  entry.type = FolderEntry::Type::Link;
  entry.attributes |= kReparsePoint;
  entry.known = kHidden | kSystem | kReparsePoint;
  entry.reachable = false;
}

// An entry with what its listing tells: the type the folder records tells
// all but the owner's write permission, and, in a folder we may search,
// that the name can be reached. Where the type is not recorded, the
// entry's own status tells all of a non-link.
FolderEntry ListedEntry(int folder, const dirent& listed, bool searchable) {
  FolderEntry entry{listed.d_name, FolderEntry::Type::Other};
  entry.attributes = IsHiddenName(entry.name) ? kHidden : 0;
  entry.known = kEveryAttribute & ~kReadOnly;
  entry.reachable = searchable;
  switch (listed.d_type) {
    case DT_DIR:
      entry.type = FolderEntry::Type::Folder;
      entry.attributes |= kDirectory;
      return entry;
    case DT_REG:
      entry.attributes |= kArchive;
      return entry;
    case DT_LNK:
      SetLink(entry);
      return entry;
    case DT_UNKNOWN:
      break;
    default:
      return entry;
  }
  struct stat status {};
  if (::fstatat(folder, listed.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    entry.known = 0;
    entry.reachable = false;
    return entry;
  }
  if (S_ISLNK(status.st_mode)) {
    SetLink(entry);
    return entry;
  }
  if (S_ISDIR(status.st_mode)) entry.type = FolderEntry::Type::Folder;
  entry.attributes = AttributesOf(status, false, entry.name);
  entry.known = kEveryAttribute;
  entry.reachable = true;
  return entry;
}

class PosixOpenFolder : public OpenFolder {
 public:
  // Takes ownership of the folder stream.
  explicit PosixOpenFolder(DIR* stream) : stream_(stream) {}
  ~PosixOpenFolder() override { ::closedir(stream_); }
  PosixOpenFolder(const PosixOpenFolder&) = delete;
  PosixOpenFolder& operator=(const PosixOpenFolder&) = delete;

  std::vector<FolderEntry> ReadEntries(std::error_code& error) override {
    std::vector<FolderEntry> entries;
    const int folder = ::dirfd(stream_);
    const bool searchable = ::faccessat(folder, ".", X_OK, AT_EACCESS) == 0;
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(stream_);
      if (entry == nullptr) {
        if (errno != 0) error = LastError();
        break;
      }
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      entries.push_back(ListedEntry(folder, *entry, searchable));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
  }

  std::optional<FileAttributes> LookUp(const FolderEntry& entry, std::error_code& error) override {
    struct stat target {};
    if (::fstatat(::dirfd(stream_), entry.name.c_str(), &target, 0) != 0) {
      error = LastError();
      return std::nullopt;
    }
    return AttributesOf(target, entry.type == FolderEntry::Type::Link, entry.name);
  }

 private:
  DIR* stream_;
};

class PosixFolderSystem : public FolderSystem {
 public:
  std::unique_ptr<OpenFolder> Open(const std::filesystem::path& folder,
                                   std::error_code& error) override {
    const std::optional<ReachablePath> reach = Reach(folder.native(), error);
    if (!reach) return nullptr;
    const int fd =
        ::openat(reach->folder.base(), reach->rest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
    DIR* stream = ::fdopendir(fd);
    if (stream == nullptr) {
      error = LastError();
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<PosixOpenFolder>(stream);
  }

  std::optional<FileAttributes> Attributes(const std::filesystem::path& path,
                                           std::error_code& error) override {
    const std::optional<ReachablePath> reach = Reach(path.native(), error);
    if (!reach) return std::nullopt;
    struct stat target {};
    if (::fstatat(reach->folder.base(), reach->rest.c_str(), &target, 0) != 0) {
      error = LastError();
      return std::nullopt;
    }
    // A trailing separator would make even the link's own status that of
    // its target.
    const std::string link(WithoutTrailingSeparators(reach->rest));
    struct stat own {};
    const bool is_link =
        ::fstatat(reach->folder.base(), link.c_str(), &own, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(own.st_mode);
    return AttributesOf(target, is_link, LastName(path.native()));
  }

  bool IsRootFolder(const std::filesystem::path& folder) override {
    std::error_code error;
    const std::optional<ReachablePath> reach = Reach(folder.native(), error);
    struct stat status {};
    struct stat root {};
    return reach && ::fstatat(reach->folder.base(), reach->rest.c_str(), &status, 0) == 0 &&
           ::stat("/", &root) == 0 && status.st_dev == root.st_dev && status.st_ino == root.st_ino;
  }

  std::optional<std::size_t> PathLengthLimit() const override { return std::nullopt; }
};

}  // namespace

FolderSystem& DefaultFolderSystem() {
  static PosixFolderSystem folders;
  return folders;
}

}  // namespace brindlewick
