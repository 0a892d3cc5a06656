#include "engine/read_progress.h"

#include <utility>

namespace brindlewick {
namespace {

class ListenedInput : public InputFile {
 public:
  ListenedInput(std::unique_ptr<InputFile> file, const ReadListener& listener)
      : file_(std::move(file)), listener_(listener), size_(file_->Size()) {}

  std::uint64_t Size() const override { return size_; }
  std::filesystem::perms Permissions() const override { return file_->Permissions(); }

  std::size_t Read(std::span<char> buffer) override {
    const std::size_t got = file_->Read(buffer);
    read_ += got;
    listener_(read_, size_);
    return got;
  }

  void Rewind() override {
    file_->Rewind();
    read_ = 0;
    listener_(read_, size_);
  }

 private:
  std::unique_ptr<InputFile> file_;
  const ReadListener& listener_;
  const std::uint64_t size_;
  std::uint64_t read_ = 0;
};

}  // namespace

ReadProgressFileSystem::ReadProgressFileSystem(FileSystem& files, ReadListener listener)
    : files_(files), listener_(std::move(listener)) {}

std::unique_ptr<InputFile> ReadProgressFileSystem::OpenInput(const std::filesystem::path& path) {
  auto input = std::make_unique<ListenedInput>(files_.OpenInput(path), listener_);
  listener_(0, input->Size());
  return input;
}

std::unique_ptr<OutputFile> ReadProgressFileSystem::CreateOutput(
    const std::filesystem::path& target, std::filesystem::perms new_file_permissions) {
  return files_.CreateOutput(target, new_file_permissions);
}

}  // namespace brindlewick
