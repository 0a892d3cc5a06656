#ifndef BRINDLEWICK_ENGINE_READ_PROGRESS_H_
#define BRINDLEWICK_ENGINE_READ_PROGRESS_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/file_system.h"

namespace brindlewick {

// Told, after every read of an input, how far that input has come: the
// bytes read since it was opened or last went back to its start, and its
// size when it was opened. Called on the thread that reads, which for a
// file edited in pieces (EditSharing) is any of several at once.
using ReadListener = std::function<void(std::uint64_t bytes_read, std::uint64_t size)>;

// A file system that reads and writes through another, telling listener
// how far each input it opens has been read, so that a front end can show
// the progress within a large file. files and listener must outlive the
// inputs it opens.
class ReadProgressFileSystem : public FileSystem {
 public:
  ReadProgressFileSystem(FileSystem& files, ReadListener listener);

  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override;
  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms new_file_permissions) override;
  OutputCheck CheckOutput(const std::filesystem::path& target) override;

 private:
  FileSystem& files_;
  ReadListener listener_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_READ_PROGRESS_H_
