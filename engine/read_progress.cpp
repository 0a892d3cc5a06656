/*
 * Wraps each input opened through another file system so that every read, sequential or at an
 * offset, adds to a running byte total that is told to the listener along with the size taken at
 * opening; outputs and checks pass straight through.
 */
#include "engine/read_progress.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace brindlewick {
namespace {

class ListenedInput : public InputFile, public OffsetReads {
 public:
  ListenedInput(std::unique_ptr<InputFile> file, const ReadListener& listener)
      : file_(std::move(file)), listener_(listener), size_(file_->Size()) {}

  std::uint64_t Size() const override { return size_; }
  std::filesystem::perms Permissions() const override { return file_->Permissions(); }

  std::size_t Read(std::span<char> buffer) override { return Tell(file_->Read(buffer)); }

  void Rewind() override {
    file_->Rewind();
    read_ = 0;
    listener_(0, size_);
  }

  // Offset reads exist only when the wrapped file has them, and they pass through Tell so that
  // they are counted too.
  OffsetReads* offset_reads() override { return file_->offset_reads() ? this : nullptr; }

  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    return Tell(file_->offset_reads()->ReadAt(offset, buffer));
  }

 private:
  // Counts got bytes more as read and tells the listener; the pieces of a
  // shared edit read a little more than the file, which is not told.
  std::size_t Tell(std::size_t got) {
    const std::uint64_t read = read_ += got;
    listener_(std::min(read, size_), size_);
    return got;
  }

  std::unique_ptr<InputFile> file_;
  const ReadListener& listener_;
  const std::uint64_t size_;
  // Atomic because the pieces of a shared edit call ReadAt from several threads; the add returns
  // the new total, which already includes this call's own bytes.
  std::atomic<std::uint64_t> read_ = 0;
};

}  // namespace

ReadProgressFileSystem::ReadProgressFileSystem(FileSystem& files, ReadListener listener)
    : files_(files), listener_(std::move(listener)) {}

std::unique_ptr<InputFile> ReadProgressFileSystem::OpenInput(const std::filesystem::path& path) {
  auto input = std::make_unique<ListenedInput>(files_.OpenInput(path), listener_);
  // Told once at opening, before any read, so that a listener learns the size even of an empty
  // file.
  listener_(0, input->Size());
  return input;
}

std::unique_ptr<OutputFile> ReadProgressFileSystem::CreateOutput(
    const std::filesystem::path& target, std::filesystem::perms new_file_permissions) {
  return files_.CreateOutput(target, new_file_permissions);
}

OutputCheck ReadProgressFileSystem::CheckOutput(const std::filesystem::path& target) {
  return files_.CheckOutput(target);
}

}  // namespace brindlewick
