/*
 * Lets tests make opening, reading, writing or committing fail at a chosen point, with the
 * EditError and FailureReason that a real failure carries. FaultyFileSystem checks its refuse
 * flags before touching the real file system, then wraps each opened file. The wrapper forwards
 * every call to the real file and cuts reads and writes at the configured byte offset. Sequential
 * calls count their own offset, which Rewind or Restart resets; offset calls pass theirs in, and
 * both kinds go through the same limit check.
 */
#include "engine/testing/faulty_file_system.h"

#include <algorithm>
#include <utility>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"

namespace brindlewick {
namespace {

class FaultyInput : public InputFile, public OffsetReads {
 public:
  FaultyInput(std::unique_ptr<InputFile> real, std::filesystem::path path,
              std::optional<std::uint64_t> fails_after)
      : real_(std::move(real)), path_(std::move(path)), fails_after_(fails_after) {}

  std::uint64_t Size() const override { return real_->Size(); }
  std::filesystem::perms Permissions() const override { return real_->Permissions(); }

  std::size_t Read(std::span<char> buffer) override {
    // A read that crosses the limit comes back short: with read_fails_after 100 and 90 bytes read,
    // a 32-byte read returns 10, and the next read throws.
    const std::size_t count = real_->Read(Allowed(read_, buffer));
    read_ += count;
    return count;
  }

  void Rewind() override {
    real_->Rewind();
    read_ = 0;
  }

  // Offered only when the real file reads at offsets, so a caller that takes the offset path still
  // goes through Allowed.
  OffsetReads* offset_reads() override { return real_->offset_reads() ? this : nullptr; }

  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    return real_->offset_reads()->ReadAt(offset, Allowed(offset, buffer));
  }

 private:
  // The part of a read at offset that comes before the failing byte; fails
  // when there is none.
  std::span<char> Allowed(std::uint64_t offset, std::span<char> buffer) const {
    if (!fails_after_) return buffer;
    // A read that starts at the limit fails, and one that starts before it is cut. The bytes
    // before the failing one are therefore handed out first.
    if (offset >= *fails_after_) {
      throw EditError(path_, FailureReason(FileStep::ReadSource, SystemError(std::errc::io_error)));
    }
    return buffer.first(std::min<std::uint64_t>(buffer.size(), *fails_after_ - offset));
  }

  std::unique_ptr<InputFile> real_;
  std::filesystem::path path_;
  std::optional<std::uint64_t> fails_after_;
  std::uint64_t read_ = 0;
};

class FaultyOutput : public OutputFile, public OffsetWrites {
 public:
  FaultyOutput(std::unique_ptr<OutputFile> real, std::filesystem::path path,
               std::optional<std::uint64_t> disk_full_after, bool refuse_commit)
      : real_(std::move(real)),
        path_(std::move(path)),
        disk_full_after_(disk_full_after),
        refuse_commit_(refuse_commit) {}

  void Write(std::span<const char> bytes) override {
    const std::span<const char> fitting = Fitting(written_, bytes);
    real_->Write(fitting);
    written_ += fitting.size();
    // The part that fits reaches the real output before the throw: with disk_full_after 100 and 90
    // written, a 32-byte write stores 10 bytes and then fails.
    if (fitting.size() < bytes.size()) DiskFull();
  }

  OffsetWrites* offset_writes() override { return real_->offset_writes() ? this : nullptr; }

  void WriteAt(std::uint64_t offset, std::span<const char> bytes) override {
    const std::span<const char> fitting = Fitting(offset, bytes);
    real_->offset_writes()->WriteAt(offset, fitting);
    if (fitting.size() < bytes.size()) DiskFull();
  }

  void Reserve(std::uint64_t bytes) override { real_->Reserve(bytes); }

  void Restart() override {
    real_->Restart();
    written_ = 0;
  }

  void Commit() override {
    // Thrown before the real Commit, so the real output is not moved over its target.
    if (refuse_commit_) {
      throw EditError(path_, FailureReason(FileStep::ReplaceTarget,
                                           SystemError(std::errc::operation_not_permitted)));
    }
    real_->Commit();
  }

 private:
  // The part of bytes written at offset that the disk has room for.
  std::span<const char> Fitting(std::uint64_t offset, std::span<const char> bytes) const {
    if (!disk_full_after_) return bytes;
    // Once offset is at or past the limit, the room clamps to zero instead of wrapping the
    // unsigned subtraction.
    return bytes.first(std::min<std::uint64_t>(
        bytes.size(), *disk_full_after_ - std::min(offset, *disk_full_after_)));
  }

  [[noreturn]] void DiskFull() const {
    throw EditError(
        path_, FailureReason(FileStep::WriteOutput, SystemError(std::errc::no_space_on_device)));
  }

  std::unique_ptr<OutputFile> real_;
  std::filesystem::path path_;
  std::optional<std::uint64_t> disk_full_after_;
  bool refuse_commit_;
  std::uint64_t written_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> FaultyFileSystem::OpenInput(const std::filesystem::path& path) {
  // Checked before the real file is opened, so a refused source is never touched.
  if (refuse_input) {
    throw EditError(path,
                    FailureReason(FileStep::OpenSource, SystemError(std::errc::permission_denied)));
  }
  return std::make_unique<FaultyInput>(real_.OpenInput(path), path, read_fails_after);
}

std::unique_ptr<OutputFile> FaultyFileSystem::CreateOutput(
    const std::filesystem::path& target, std::filesystem::perms new_file_permissions) {
  if (refuse_output) {
    throw EditError(target, FailureReason(FileStep::CreateOutput,
                                          SystemError(std::errc::read_only_file_system)));
  }
  return std::make_unique<FaultyOutput>(real_.CreateOutput(target, new_file_permissions), target,
                                        disk_full_after, refuse_commit);
}

}  // namespace brindlewick
