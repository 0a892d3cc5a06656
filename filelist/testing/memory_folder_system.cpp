/*
 * An in-memory folder system for tests, keeping a map from normalised UTF-8 paths to nodes. Each
 * node holds a type, attributes, its children's names in the order they were added, and optional
 * errors for lookups and listings. Adding a path creates missing parent folders. An open folder
 * reads the map through a reference at each call, so the system must outlive it and later changes
 * show in it.
 */
#include "filelist/testing/memory_folder_system.h"

#include <stdexcept>

#include "engine/utf8_path.h"

namespace brindlewick {
namespace {

// The path with the platform's separator read as "/", runs of "/" made
// one and no final "/" (but for the root).
std::string Normalised(std::string_view path) {
  std::string normal;
  for (char c : path) {
    if (c == std::filesystem::path::preferred_separator) c = '/';
    // A separator is kept only when the text so far does not end in one: "a//b/" becomes "a/b/",
    // and the final slash is dropped below.
    if (c != '/' || normal.empty() || normal.back() != '/') normal.push_back(c);
  }
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string ParentOf(const std::string& normal) {
  const std::size_t separator = normal.find_last_of('/');
  // A child of the root has its only separator at position 0, so "/a" gives "/" while "/a/b" gives
  // "/a".
  return separator == 0 ? "/" : normal.substr(0, separator);
}

std::string NameOf(const std::string& normal) {
  return normal.substr(normal.find_last_of('/') + 1);
}

std::string ChildOf(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

class MemoryFolderSystem::MemoryOpenFolder : public OpenFolder {
 public:
  MemoryOpenFolder(MemoryFolderSystem& folders, std::string path)
      : folders_(folders), path_(std::move(path)) {}

  std::vector<FolderEntry> ReadEntries(std::error_code& error) override {
    const Node& folder = folders_.nodes_.at(path_);
    std::vector<FolderEntry> entries;
    for (const std::string& name : folder.names) {
      // The error replaces the names from that index on, so the first names_before names come back
      // with it, as a listing failing part-way returns.
      if (folder.listing_error && entries.size() == folder.names_before_listing_error) {
        error = std::make_error_code(*folder.listing_error);
        break;
      }
      // Every listed name has a node, since Add records a name only when it creates the child's
      // node.
      const Node& node = folders_.nodes_.at(ChildOf(path_, name));
      FolderEntry entry{PathOfUtf8(name).native(), node.type};
      // When listings tell attributes, every bit is marked known; a node that refuses lookup tells
      // nothing, so a caller must look it up.
      if (folders_.listing_tells_attributes && !node.look_up_error) {
        entry.attributes = node.attributes;
        entry.known = ~FileAttributes{0};
        entry.reachable = true;
      }
      entries.push_back(std::move(entry));
    }
    return entries;
  }

  std::optional<FileAttributes> LookUp(const FolderEntry& entry, std::error_code& error) override {
    // Looks up by path, so an error set with RefuseLookUp on the child appears here too.
    return folders_.Attributes(ChildOf(path_, Utf8OfPath(entry.name)), error);
  }

 private:
  MemoryFolderSystem& folders_;
  std::string path_;
};

// The root exists from the start, so Add always finds a parent at the top.
MemoryFolderSystem::MemoryFolderSystem() { nodes_["/"]; }

void MemoryFolderSystem::AddFolder(std::string_view path, FileAttributes attributes) {
  Add(path, FolderEntry::Type::Folder, attributes);
}

void MemoryFolderSystem::AddFile(std::string_view path, FileAttributes attributes) {
  Add(path, FolderEntry::Type::Other, attributes);
}

void MemoryFolderSystem::AddLink(std::string_view path, FileAttributes attributes) {
  Add(path, FolderEntry::Type::Link, attributes);
}

void MemoryFolderSystem::RefuseLookUp(std::string_view path, std::errc error) {
  At(path).look_up_error = error;
}

void MemoryFolderSystem::RefuseListing(std::string_view folder, std::errc error,
                                       std::size_t names_before) {
  Node& node = At(folder);
  node.listing_error = error;
  node.names_before_listing_error = names_before;
}

void MemoryFolderSystem::Add(std::string_view path, FolderEntry::Type type,
                             FileAttributes attributes) {
  const std::string normal = Normalised(path);
  // Adding the root as a folder only sets its attributes; any other addition of the root is
  // refused below.
  if (normal == "/" && type == FolderEntry::Type::Folder) {
    nodes_.at(normal).attributes = attributes;
    return;
  }
  if (normal.empty() || normal.front() != '/' || normal == "/") {
    throw std::invalid_argument("not an absolute path below the root: " + std::string(path));
  }
  const std::string parent = ParentOf(normal);
  // Creates missing ancestors one level at a time, up to the root.
  if (!nodes_.contains(parent)) AddFolder(parent);
  const auto [node, added] = nodes_.try_emplace(normal);
  node->second.type = type;
  node->second.attributes = attributes;
  // Adding an existing path again changes its type and attributes but does not list its name
  // twice.
  if (added) nodes_.at(parent).names.push_back(NameOf(normal));
}

MemoryFolderSystem::Node& MemoryFolderSystem::At(std::string_view path) {
  return nodes_.at(Normalised(path));
}

const MemoryFolderSystem::Node* MemoryFolderSystem::Find(const std::filesystem::path& path,
                                                         std::error_code& error) const {
  const auto node = nodes_.find(Normalised(Utf8OfPath(path)));
  if (node == nodes_.end()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return nullptr;
  }
  return &node->second;
}

std::unique_ptr<OpenFolder> MemoryFolderSystem::Open(const std::filesystem::path& folder,
                                                     std::error_code& error) {
  const Node* node = Find(folder, error);
  if (node == nullptr) return nullptr;
  if (node->type != FolderEntry::Type::Folder) {
    error = std::make_error_code(std::errc::not_a_directory);
    return nullptr;
  }
  // A listing refused before any name fails at Open, like a folder that cannot be opened.
  if (node->listing_error && node->names_before_listing_error == 0) {
    error = std::make_error_code(*node->listing_error);
    return nullptr;
  }
  return std::make_unique<MemoryOpenFolder>(*this, Normalised(Utf8OfPath(folder)));
}

std::optional<FileAttributes> MemoryFolderSystem::Attributes(const std::filesystem::path& path,
                                                             std::error_code& error) {
  const Node* node = Find(path, error);
  if (node == nullptr) return std::nullopt;
  if (node->look_up_error) {
    error = std::make_error_code(*node->look_up_error);
    return std::nullopt;
  }
  return node->attributes;
}

bool MemoryFolderSystem::IsRootFolder(const std::filesystem::path& folder) {
  // Compares text only: a path is the root when it normalises to "/", as "//" does.
  return Normalised(Utf8OfPath(folder)) == "/";
}

}  // namespace brindlewick
