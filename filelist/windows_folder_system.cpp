#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/windows_error.h"
#include "filelist/folder_system.h"

// The folder system of a Windows machine, with wide-character paths
// throughout. Folders are listed in the file system's own order, and the
// attributes are the file system's own bits, as GetFileAttributesW gives
// them for the name itself; a link must lead somewhere to be reached.

namespace brindlewick {
namespace {

constexpr DWORD kShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The longest path the system takes without the "\\?\" prefix, its
// terminating NUL counted.
constexpr std::size_t kShortPathLimit = MAX_PATH;

bool IsSeparator(wchar_t character) { return character == L'\\' || character == L'/'; }

// The absolute form of path, as the system resolves it.
std::wstring FullPathOf(const std::wstring& path) {
  std::wstring full(kShortPathLimit, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

// The path as the system can resolve it whatever its length: one too long
// for the plain form gets the "\\?\" prefix, which takes any length.
std::wstring Reachable(const std::wstring& path) {
  if (path.size() < kShortPathLimit - 12 || path.starts_with(L"\\\\?\\")) return path;
  const std::wstring full = FullPathOf(path);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

bool IsLinkTag(DWORD tag) {
  return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
}

// True when the path (links followed) opens, asking neither read nor
// write access; error says why not.
bool Opens(const std::wstring& path, std::error_code& error) {
  const HANDLE file = ::CreateFileW(path.c_str(), 0, kShareEverything, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastWindowsError();
    return false;
  }
  ::CloseHandle(file);
  return true;
}

// The attributes of the name at path, when what it leads to can be
// reached.
std::optional<FileAttributes> AttributesAt(const std::wstring& path, std::error_code& error) {
  const std::wstring reachable = Reachable(path);
  const DWORD attributes = ::GetFileAttributesW(reachable.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = LastWindowsError();
    return std::nullopt;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !Opens(reachable, error)) {
    return std::nullopt;
  }
  return attributes;
}

// An entry with what its listing tells: every attribute bit, and that a
// name that is no link can be reached.
FolderEntry ListedEntry(const WIN32_FIND_DATAW& found) {
  const bool is_link =
      (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkTag(found.dwReserved0);
  FolderEntry entry{found.cFileName, FolderEntry::Type::Other};
  if (is_link) {
    entry.type = FolderEntry::Type::Link;
  } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    entry.type = FolderEntry::Type::Folder;
  }
  entry.attributes = found.dwFileAttributes;
  entry.known = ~FileAttributes{0};
  entry.reachable = !is_link;
  return entry;
}

bool IsDotOrDotDot(std::wstring_view name) { return name == L"." || name == L".."; }

class WindowsOpenFolder : public OpenFolder {
 public:
  // Takes ownership of the search handle, whose first find is given;
  // INVALID_HANDLE_VALUE for a folder without names.
  WindowsOpenFolder(std::wstring folder, HANDLE search, const WIN32_FIND_DATAW& first)
      : folder_(std::move(folder)), search_(search), first_(first) {}
  ~WindowsOpenFolder() override {
    if (search_ != INVALID_HANDLE_VALUE) ::FindClose(search_);
  }
  WindowsOpenFolder(const WindowsOpenFolder&) = delete;
  WindowsOpenFolder& operator=(const WindowsOpenFolder&) = delete;

  std::vector<FolderEntry> ReadEntries(std::error_code& error) override {
    std::vector<FolderEntry> entries;
    if (search_ == INVALID_HANDLE_VALUE) return entries;
    WIN32_FIND_DATAW found = first_;
    do {
      if (!IsDotOrDotDot(found.cFileName)) entries.push_back(ListedEntry(found));
    } while (::FindNextFileW(search_, &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) error = LastWindowsError();
    ::FindClose(std::exchange(search_, INVALID_HANDLE_VALUE));
    return entries;
  }

  std::optional<FileAttributes> LookUp(const FolderEntry& entry, std::error_code& error) override {
    return AttributesAt(folder_ + entry.name, error);
  }

 private:
  std::wstring folder_;  // its path and a separator
  HANDLE search_;
  WIN32_FIND_DATAW first_;
};

class WindowsFolderSystem : public FolderSystem {
 public:
  std::unique_ptr<OpenFolder> Open(const std::filesystem::path& folder,
                                   std::error_code& error) override {
    std::wstring entry = folder.native();
    if (entry.empty()) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
      return nullptr;
    }
    if (!IsSeparator(entry.back())) entry.push_back(L'\\');
    WIN32_FIND_DATAW first{};
    const HANDLE search =
        ::FindFirstFileExW(Reachable(entry + L'*').c_str(), FindExInfoBasic, &first,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // A drive's root lists no "." or "..": when empty, it has no names.
    if (search == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
      error = LastWindowsError();
      // Windows words a file taken for a folder in several ways.
      const std::wstring without_separator = Reachable(entry.substr(0, entry.size() - 1));
      const DWORD attributes = ::GetFileAttributesW(without_separator.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = WindowsError(ERROR_DIRECTORY);
      }
      return nullptr;
    }
    return std::make_unique<WindowsOpenFolder>(std::move(entry), search, first);
  }

  std::optional<FileAttributes> Attributes(const std::filesystem::path& path,
                                           std::error_code& error) override {
    if (path.empty()) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
      return std::nullopt;
    }
    return AttributesAt(path.native(), error);
  }

  bool IsRootFolder(const std::filesystem::path& folder) override {
    std::wstring full = FullPathOf(folder.native());
    if (full.empty()) return false;
    if (!IsSeparator(full.back())) full.push_back(L'\\');
    std::wstring volume(full.size() + 1, L'\0');
    if (!::GetVolumePathNameW(full.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
      return false;
    }
    volume.resize(std::wcslen(volume.c_str()));
    return ::CompareStringOrdinal(full.c_str(), static_cast<int>(full.size()), volume.c_str(),
                                  static_cast<int>(volume.size()), TRUE) == CSTR_EQUAL;
  }

  std::optional<std::size_t> PathLengthLimit() const override { return MAX_PATH; }
};

}  // namespace

FolderSystem& DefaultFolderSystem() {
  static WindowsFolderSystem folders;
  return folders;
}

}  // namespace brindlewick
