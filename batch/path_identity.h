#ifndef BRINDLEWICK_BATCH_PATH_IDENTITY_H_
#define BRINDLEWICK_BATCH_PATH_IDENTITY_H_

#include <cstddef>
#include <filesystem>
#include <unordered_map>

#include "engine/file_identity.h"

namespace brindlewick {

// Which file a path names, as a run tells files apart. Two keys are equal
// exactly when their paths name one file: an existing file is known by
// what it is (FileIdentity), whatever the spelling, link, ".." or mount
// that leads to it; a file yet to be made by where it would be made, its
// folder's identity and its name (in the letter case of CaseFolded).
struct FileKey {
  // The file's identity; for a file that does not exist, its folder's.
  FileIdentity identity;
  // Empty for an existing file; else its name, or the whole path when its
  // folder does not exist either.
  std::filesystem::path::string_type name;

  bool operator==(const FileKey&) const = default;
};

struct FileKeyHash {
  std::size_t operator()(const FileKey& key) const noexcept;
};

// Tells which file each path names (FileKey). Answers are kept, so each
// spelling and each folder is looked up once, and a spelling keeps its
// answer for the whole run even when its file is made or replaced
// meanwhile: an object serves one run. The working folder is needed only
// for relative paths, and only while it exists.
class PathIdentity {
 public:
  FileKey Of(const std::filesystem::path& path);

 private:
  FileKey Looked(const std::filesystem::path& path);
  std::optional<FileIdentity> FolderOf(const std::filesystem::path& path);

  std::unordered_map<std::filesystem::path::string_type, FileKey> paths_;
  std::unordered_map<std::filesystem::path::string_type, std::optional<FileIdentity>> folders_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_PATH_IDENTITY_H_
