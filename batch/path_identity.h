#ifndef BRINDLEWICK_BATCH_PATH_IDENTITY_H_
#define BRINDLEWICK_BATCH_PATH_IDENTITY_H_

#include <filesystem>
#include <string>
#include <unordered_map>

namespace brindlewick {

// Tells which file a path names, so that two spellings of one file ("x.txt",
// "./x.txt", "dir/../x.txt", a link to it, and on Windows "X.TXT") compare
// equal. Answers are kept, so each spelling and each folder is looked up
// once; an object serves one run, during which files, folders and the
// working folder are not expected to move.
class PathIdentity {
 public:
  // The absolute, link-free spelling of path: its folder with every link
  // and "." or ".." resolved, and its last name followed when it is a link
  // to a file, in the letter case of CaseFolded. A path that does not exist
  // yet gets the spelling it would have once created.
  std::filesystem::path Of(const std::filesystem::path& path);

 private:
  std::filesystem::path Resolved(const std::filesystem::path& path);
  std::filesystem::path ResolvedFolder(const std::filesystem::path& folder);

  // Spellings, not paths: a path keeps a copy of each of its names as well,
  // which tripled the memory a run over many files took.
  using Answers =
      std::unordered_map<std::filesystem::path::string_type, std::filesystem::path::string_type>;
  // The working folder, asked once: relative paths are taken from it.
  std::filesystem::path working_folder_;
  Answers paths_;
  Answers folders_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_PATH_IDENTITY_H_
