#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/file_system.h"

// The file system of a POSIX machine. Outputs are staged in a hidden file
// in the output folder and renamed over the target when complete, so that
// a target is either left as it was or replaced whole.

namespace brindlewick {
namespace {

constexpr char kAppendOnlyFolder[] =
    "the output folder is append-only: files can be added to it, but none replaced or renamed";

// The reason for the errno value that the last call left.
std::string LastFailure(FileStep step) { return FailureReason(step, errno); }

// True when the folder lets files be added to it but none be removed or
// renamed (Linux's append-only attribute).
bool IsAppendOnlyFolder(const std::filesystem::path& folder) {
#ifdef STATX_ATTR_APPEND
  struct statx status {};
  return ::statx(AT_FDCWD, folder.c_str(), 0, 0, &status) == 0 &&
         (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_APPEND) != 0;
#else
  static_cast<void>(folder);
  return false;
#endif
}

// Takes ownership of fd.
class PosixInput : public InputFile {
 public:
  PosixInput(std::filesystem::path path, int fd, const struct stat& status)
      : path_(std::move(path)),
        fd_(fd),
        size_(static_cast<std::uint64_t>(status.st_size)),
        permissions_(static_cast<std::filesystem::perms>(status.st_mode & 0777)) {}
  ~PosixInput() override { ::close(fd_); }

  std::uint64_t Size() const override { return size_; }
  std::filesystem::perms Permissions() const override { return permissions_; }

  std::size_t Read(std::span<char> buffer) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw EditError(path_, LastFailure(FileStep::ReadSource));
    }
  }

  void Rewind() override {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw EditError(path_, LastFailure(FileStep::ReadSource));
  }

 private:
  std::filesystem::path path_;
  int fd_;
  std::uint64_t size_;
  std::filesystem::perms permissions_;
};

std::string StagingName() {
  static std::mt19937_64 generator{std::random_device{}()};
  char name[48];
  std::snprintf(name, sizeof name, ".brindlewick-%016llx.partial",
                static_cast<unsigned long long>(generator()));
  return name;
}

// Written to staging, moved over real_target; failures name target, the
// path the caller gave. Takes ownership of fd, open on staging.
class PosixOutput : public OutputFile {
 public:
  PosixOutput(std::filesystem::path target, std::filesystem::path real_target,
              std::filesystem::path staging, int fd)
      : target_(std::move(target)),
        real_target_(std::move(real_target)),
        staging_(std::move(staging)),
        fd_(fd) {}

  ~PosixOutput() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(staging_.c_str());
  }

  // Allocating the blocks at once spares the file system its per-page
  // bookkeeping of delayed allocation; Commit cuts off what was not used.
  void Reserve(std::uint64_t bytes) override {
#ifdef __linux__
    if (bytes > 0) static_cast<void>(::fallocate(fd_, 0, 0, static_cast<off_t>(bytes)));
#else
    static_cast<void>(bytes);
#endif
  }

  void Write(std::span<const char> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw EditError(target_, LastFailure(FileStep::WriteOutput));
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      written_ += static_cast<std::uint64_t>(written);
    }
  }

  void Restart() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
      throw EditError(target_, LastFailure(FileStep::WriteOutput));
    }
    written_ = 0;
  }

  void Commit() override {
    const int fd = fd_;
    fd_ = -1;
    const bool cut = ::ftruncate(fd, static_cast<off_t>(written_)) == 0;
    const int cut_error = errno;
    if (::close(fd) != 0 || !cut) {
      throw EditError(target_, FailureReason(FileStep::WriteOutput, cut ? errno : cut_error));
    }
    if (::rename(staging_.c_str(), real_target_.c_str()) != 0) {
      throw EditError(target_, LastFailure(FileStep::ReplaceTarget));
    }
    committed_ = true;
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path real_target_;
  std::filesystem::path staging_;
  int fd_;
  std::uint64_t written_ = 0;
  bool committed_ = false;
};

// The file a link finally leads to; for a link that leads nowhere, the
// link itself.
std::filesystem::path RealPathOf(const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(link, error);
  return error ? link : real;
}

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    // Not waiting for a writer makes a pipe fail below like any other file
    // that is not regular; reading a regular file is the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw EditError(path, LastFailure(FileStep::OpenSource));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      throw EditError(path, S_ISDIR(status.st_mode) ? "it is a folder, not a file"
                                                    : "it is not a regular file");
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<PosixInput>(path, fd, status);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms new_file_permissions) override {
    // A link to a file stays a link: the file it leads to gets the output.
    std::error_code not_a_link;
    const std::filesystem::path real_target = std::filesystem::is_symlink(target, not_a_link)
                                                  ? RealPathOf(target)
                                                  : target;
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode)) throw EditError(target, "the output path names a folder");
    if (replaces && ::access(target.c_str(), W_OK) != 0) {
      throw EditError(target, "the output file is read-only");
    }
    const std::filesystem::path folder =
        real_target.has_parent_path() ? real_target.parent_path() : ".";
    // The staging file could be neither moved into place nor removed.
    if (IsAppendOnlyFolder(folder)) throw EditError(target, kAppendOnlyFolder);
    const auto mode = static_cast<mode_t>(new_file_permissions & std::filesystem::perms::all);
    for (;;) {
      std::filesystem::path staging = folder / StagingName();
      const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) throw EditError(target, LastFailure(FileStep::CreateOutput));
      if (replaces) ::fchmod(fd, existing.st_mode & 07777);
      return std::make_unique<PosixOutput>(target, real_target, std::move(staging), fd);
    }
  }
};

}  // namespace

FileSystem& DefaultFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace brindlewick
