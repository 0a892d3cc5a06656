#ifndef BRINDLEWICK_FILELIST_TESTING_MEMORY_FOLDER_SYSTEM_H_
#define BRINDLEWICK_FILELIST_TESTING_MEMORY_FOLDER_SYSTEM_H_

#include <map>
#include <string>
#include <string_view>

#include "filelist/folder_system.h"

namespace brindlewick {

// For tests: a folder tree held in memory, with whatever attributes and
// failures a test needs, such as the system bit that POSIX never sets.
// Paths are "/"-separated (the platform's separator counts as "/") and
// absolute, in UTF-8; runs of separators count as one.
// Failures come back as the machine's folder system gives them, as
// std::errc codes, so reasons read the same. Names are listed in the order
// they were added. "/" is the root of its drive.
class MemoryFolderSystem : public FolderSystem {
 public:
  MemoryFolderSystem();

  // Adds an entry, and any missing folders above it as plain folders.
  // Adding the folder "/" sets the root's attributes.
  void AddFolder(std::string_view path, FileAttributes attributes = kDirectory);
  void AddFile(std::string_view path, FileAttributes attributes = kArchive);
  // A link; looking it up gives the attributes given here.
  void AddLink(std::string_view path, FileAttributes attributes);
  // Looking the entry up fails with this error.
  void RefuseLookUp(std::string_view path, std::errc error);
  // Reading the folder's names fails with this error after this many of
  // them; with none before it, opening the folder fails.
  void RefuseListing(std::string_view folder, std::errc error, std::size_t names_before = 0);

  std::optional<std::size_t> path_length_limit;
  // Whether listing a folder tells each entry's attributes and whether it
  // can be reached, as far as looking it up would (FolderEntry::known),
  // or tells nothing, so that every answer comes from looking up.
  bool listing_tells_attributes = false;

  std::unique_ptr<OpenFolder> Open(const std::filesystem::path& folder,
                                   std::error_code& error) override;
  std::optional<FileAttributes> Attributes(const std::filesystem::path& path,
                                           std::error_code& error) override;
  bool IsRootFolder(const std::filesystem::path& folder) override;
  std::optional<std::size_t> PathLengthLimit() const override { return path_length_limit; }

 private:
  struct Node {
    FolderEntry::Type type = FolderEntry::Type::Folder;
    FileAttributes attributes = kDirectory;
    std::optional<std::errc> look_up_error;
    std::optional<std::errc> listing_error;
    std::size_t names_before_listing_error = 0;
    std::vector<std::string> names;  // of a folder, in the order added
  };
  class MemoryOpenFolder;

  void Add(std::string_view path, FolderEntry::Type type, FileAttributes attributes);
  Node& At(std::string_view path);
  // The node of a path, or the error of looking it up.
  const Node* Find(const std::filesystem::path& path, std::error_code& error) const;

  std::map<std::string, Node, std::less<>> nodes_;  // by normalised path
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_TESTING_MEMORY_FOLDER_SYSTEM_H_
