#ifndef BRINDLEWICK_FILELIST_FOLDER_SYSTEM_H_
#define BRINDLEWICK_FILELIST_FOLDER_SYSTEM_H_

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "filelist/file_attributes.h"

namespace brindlewick {

// What the path routines and the folder walk ask of the operating system.
// The real one is DefaultFolderSystem(); tests pass one of their own.
// Failures come back as std::error_code values that compare equal to the
// std::errc conditions (permission_denied, no_such_file_or_directory, ...).

// One name in a folder, as the folder's listing gives it.
struct FolderEntry {
  enum class Type {
    Folder,  // a folder itself, not a link to one
    Link,    // a symbolic link, whatever it leads to
    Other,   // a file, a pipe, a device, ...
  };
  std::filesystem::path::string_type name;  // as the platform holds it
  Type type;
  // What the listing already tells of OpenFolder::LookUp's answer, so that
  // a caller may skip looking up what it decides: the bits of attributes
  // that are set in known are LookUp's, and reachable says that LookUp
  // would succeed. A listing that tells nothing leaves known at 0.
  FileAttributes attributes = 0;
  FileAttributes known = 0;
  bool reachable = false;

  // Whether LookUp may give exactly these attributes, as far as the
  // listing tells.
  bool MayHaveAttributes(FileAttributes value) const { return ((attributes ^ value) & known) == 0; }
  // True when the listing shows that LookUp succeeds and finds a folder.
  bool IsListedAsFolder() const { return IsListedAsReachable() && (attributes & kDirectory) != 0; }
  // True when the listing shows that LookUp succeeds and finds no folder.
  bool IsListedAsNonFolder() const {
    return IsListedAsReachable() && (attributes & kDirectory) == 0;
  }

 private:
  bool IsListedAsReachable() const { return reachable && (known & kDirectory) != 0; }
};

// A folder open for reading its names.
class OpenFolder {
 public:
  virtual ~OpenFolder() = default;
  // Every name in the folder but "." and "..": on Windows in the file
  // system's order, on POSIX (where that order is arbitrary) in the byte
  // order of the names. When reading fails part-way, error says why and
  // the names read before the failure are returned.
  virtual std::vector<FolderEntry> ReadEntries(std::error_code& error) = 0;
  // The attributes of what an entry leads to, links followed, found as an
  // open requesting neither read nor write access finds it: no permission
  // on the file itself is needed and nothing waits on a pipe or a device.
  // Nothing, with error set, when it cannot be reached.
  virtual std::optional<FileAttributes> LookUp(const FolderEntry& entry,
                                               std::error_code& error) = 0;
};

class FolderSystem {
 public:
  virtual ~FolderSystem() = default;
  // Opens a folder for reading its names, whatever the length of its path.
  // Nothing, with error set, when it cannot be opened.
  virtual std::unique_ptr<OpenFolder> Open(const std::filesystem::path& folder,
                                           std::error_code& error) = 0;
  // The attributes of what a path leads to, found as OpenFolder::LookUp
  // finds them; a trailing separator is allowed on a folder.
  virtual std::optional<FileAttributes> Attributes(const std::filesystem::path& path,
                                                   std::error_code& error) = 0;
  // True when the folder is the root of its drive; on POSIX, the root of
  // the file system.
  virtual bool IsRootFolder(const std::filesystem::path& folder) = 0;
  // The length (in path characters, a folder's final separator counted)
  // from which the walk neither lists a folder's sub-folders nor takes a
  // sub-folder name; nothing when the platform has no such limit.
  virtual std::optional<std::size_t> PathLengthLimit() const = 0;
};

// The folder system of the machine.
FolderSystem& DefaultFolderSystem();

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FOLDER_SYSTEM_H_
