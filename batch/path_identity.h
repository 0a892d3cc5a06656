#ifndef BRINDLEWICK_BATCH_PATH_IDENTITY_H_
#define BRINDLEWICK_BATCH_PATH_IDENTITY_H_

#include <filesystem>
#include <string>
#include <unordered_map>

namespace brindlewick {

// Tells which file a path names, so that two spellings of one file ("x.txt",
// "./x.txt", "dir/../x.txt", a link to it) compare equal. Folder answers are
// kept, so asking about many files of a few folders stays cheap; an object
// serves one run, during which folders are not expected to move.
class PathIdentity {
 public:
  // The absolute, link-free spelling of path: its folder with every link
  // and "." or ".." resolved, and its last name followed when it is a link
  // to a file. A path that does not exist yet gets the spelling it would
  // have once created.
  std::filesystem::path Of(const std::filesystem::path& path);

 private:
  std::filesystem::path ResolvedFolder(const std::filesystem::path& folder);

  std::unordered_map<std::filesystem::path::string_type, std::filesystem::path> folders_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_PATH_IDENTITY_H_
