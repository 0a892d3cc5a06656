#include <fcntl.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/file_system.h"
#include "engine/output_check.h"
#include "engine/posix_long_path.h"
#include "engine/posix_output_place.h"
#include "engine/posix_staging.h"

// The file system of a POSIX machine. An output is staged where no one sees
// it: on Linux an unnamed file in the output folder (O_TMPFILE), which
// vanishes with the process unless it is linked into place when complete;
// elsewhere, or where the file system refuses unnamed files, a hidden
// named file, which signals and exit remove. A replaced target is renamed
// over, so that it is either left as it was or replaced whole.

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

// From this size on, reading ahead further and allocating an output's
// blocks up front pay for the calls they take (measured on ext4: from
// 1 MiB on, preallocating outputs made runs 10 to 25 percent faster; at
// 64 KiB it gained nothing).
constexpr std::uint64_t kLargeFileBytes = std::uint64_t{1} << 20;

// How much of an output that replaces a file is written before its writing
// out is started (see PosixOutput::StartWriteback): 2 to 32 MiB did equally
// well.
constexpr std::uint64_t kWritebackStrideBytes = std::uint64_t{4} << 20;

// ---- unnamed staging files ----------------------------------------------

#ifdef O_TMPFILE
// An unnamed file in folder, open for writing with the given mode, or -1
// with errno set; EOPNOTSUPP, EISDIR or EINVAL when the file system has no
// unnamed files.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode) {
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

bool HasNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file open as fd the name path, which must not exist;
// false with errno set when that fails. Only a privileged process may link
// the descriptor itself; everyone may link its entry under /proc.
bool LinkUnnamed(int fd, const char* path) {
  char own_entry[40];
  std::snprintf(own_entry, sizeof own_entry, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, own_entry, AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0) return true;
  return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH) == 0;
}

// Unnamed files are linked through /proc, or by a privileged process.
bool CanLinkUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0;
  return can;
}
#endif

// ---- reading --------------------------------------------------------------

// Takes ownership of fd.
class PosixInput : public InputFile, public OffsetReads {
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

  OffsetReads* offset_reads() override { return this; }

  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw EditError(path_, LastFailure(FileStep::ReadSource));
    }
  }

 private:
  std::filesystem::path path_;
  int fd_;
  std::uint64_t size_;
  std::filesystem::perms permissions_;
};

// ---- writing --------------------------------------------------------------

// Written to a staging file, then put in place of the target. Takes
// ownership of fd, open on the staging file: an unnamed one when
// named_staging is empty.
class PosixOutput : public OutputFile, public OffsetWrites {
 public:
  PosixOutput(OutputPlace place, int fd, std::string named_staging)
      : place_(std::move(place)), fd_(fd), named_staging_(std::move(named_staging)) {}

  ~PosixOutput() override {
    if (fd_ >= 0) ::close(fd_);
    if (!named_staging_.empty()) {
      ::unlink(named_staging_.c_str());
      NamedStagingFiles::Instance().Forget(named_staging_);
    }
  }

  // Allocating the blocks of a large output at once spares the file system
  // its per-page bookkeeping of delayed allocation; Commit cuts off what was
  // not used.
  void Preallocate(std::uint64_t bytes) override {
#ifdef __linux__
    if (bytes >= kLargeFileBytes && ::fallocate(fd_, 0, 0, static_cast<off_t>(bytes)) == 0) {
      preallocated_ = bytes;
    }
#else
    static_cast<void>(bytes);
#endif
  }

  void Write(std::span<const char> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw EditError(place_.target, LastFailure(FileStep::WriteOutput));
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      Wrote(static_cast<std::uint64_t>(written), length_ + static_cast<std::uint64_t>(written));
    }
  }

  OffsetWrites* offset_writes() override { return this; }

  void WriteAt(std::uint64_t offset, std::span<const char> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw EditError(place_.target, LastFailure(FileStep::WriteOutput));
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      offset += static_cast<std::uint64_t>(written);
      Wrote(static_cast<std::uint64_t>(written), offset);
    }
  }

  void Restart() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
      throw EditError(place_.target, LastFailure(FileStep::WriteOutput));
    }
    length_ = written_ = sent_to_disk_ = unsent_from_ = preallocated_ = 0;
  }

  void Commit() override {
    if (preallocated_ > length_ && ::ftruncate(fd_, static_cast<off_t>(length_)) != 0) {
      Fail(FileStep::WriteOutput);
    }
    if (named_staging_.empty()) {
      LinkIntoPlace();
    } else {
      // A named file is closed first: some file systems report late write
      // failures only then. A second descriptor keeps it held as live
      // until it is in place.
      const int held = ::dup(fd_);
      const int fd = std::exchange(fd_, held);
      if (::close(fd) != 0) Fail(FileStep::WriteOutput);
      MoveIntoPlace(named_staging_);
      NamedStagingFiles::Instance().Forget(std::exchange(named_staging_, {}));
    }
  }

 private:
  // On ext4 an output that replaces a file is written out when it is
  // renamed over it (so that a crash cannot leave an empty file where the
  // old one was), and the rename waits for that. Asking for the writing as
  // the output grows lets the disk work meanwhile: over a 256 MiB output the
  // run took 160 ms instead of 227 ms. A new output, and any output on a
  // file system that writes nothing out at the rename, is left to the
  // system, which writes it out later at no cost to the run.
  // Pieces written at their offsets come slightly out of order: the
  // writing asked for reaches from the lowest byte written since the last
  // time to the end.
  void StartWriteback() {
#ifdef __linux__
    if (!written_out_at_rename_) {
      struct statfs file_system {};
      written_out_at_rename_ =
          ::fstatfs(fd_, &file_system) == 0 && file_system.f_type == EXT4_SUPER_MAGIC;
    }
    if (*written_out_at_rename_) {
      ::sync_file_range(fd_, static_cast<off_t>(unsent_from_),
                        static_cast<off_t>(length_ - unsent_from_), SYNC_FILE_RANGE_WRITE);
    }
#endif
    sent_to_disk_ = written_;
    unsent_from_ = length_;
  }

  // Counts bytes just written, which reach up to `end`.
  void Wrote(std::uint64_t count, std::uint64_t end) {
    written_ += count;
    length_ = std::max(length_, end);
    unsent_from_ = std::min(unsent_from_, end - count);
    if (place_.replaced && written_ - sent_to_disk_ >= kWritebackStrideBytes) StartWriteback();
  }

  [[noreturn]] void Fail(FileStep step) const { throw EditError(place_.target, LastFailure(step)); }

  // A failure to put a new output in place is one to create it.
  FileStep PlacingStep() const {
    return place_.replaced ? FileStep::ReplaceTarget : FileStep::CreateOutput;
  }

  void MoveIntoPlace(const std::string& staging) const {
    if (::rename(staging.c_str(), place_.real_target.c_str()) != 0) Fail(PlacingStep());
  }

  // A new target gets the unnamed file's name at once; a file there is
  // replaced through a named link, renamed over it.
  void LinkIntoPlace() {
#ifdef O_TMPFILE
    if (!place_.replaced && LinkUnnamed(fd_, place_.real_target.c_str())) return;
    if (!place_.replaced && errno != EEXIST) Fail(FileStep::CreateOutput);
    const auto link = [this](const char* path) { return LinkUnnamed(fd_, path); };
    std::string staging;
    while (!NamedStagingFiles::Instance().Make(staging = StagingPath(place_.folder), link)) {
      if (errno != EEXIST) Fail(PlacingStep());
    }
    named_staging_ = staging;
    MoveIntoPlace(staging);
    NamedStagingFiles::Instance().Forget(std::exchange(named_staging_, {}));
#endif
  }

  OutputPlace place_;
  int fd_;
  // The staging file's name while it has one; empty for an unnamed file.
  std::string named_staging_;
  std::uint64_t written_ = 0;       // bytes written, counting any written twice twice
  std::uint64_t length_ = 0;        // the output's length: the end of what was written
  std::uint64_t sent_to_disk_ = 0;  // written_ when StartWriteback last ran
  std::uint64_t unsent_from_ = 0;   // the lowest offset written since then
  // Whether the file system writes a file out when it is renamed over
  // another, once StartWriteback has asked.
  std::optional<bool> written_out_at_rename_;
  std::uint64_t preallocated_ = 0;  // the file's length after Preallocate
};

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(bool named_staging_only) : named_staging_only_(named_staging_only) {}

  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    // Not waiting for a writer makes a pipe fail below like any other file
    // that is not regular; reading a regular file is the same either way.
    const int fd = OpenLongPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw EditError(path, LastFailure(FileStep::OpenSource));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      throw EditError(path, S_ISDIR(status.st_mode) ? "it is a folder, not a file"
                                                    : "it is not a regular file");
    }
    if (static_cast<std::uint64_t>(status.st_size) >= kLargeFileBytes) {
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return std::make_unique<PosixInput>(path, fd, status);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms new_file_permissions) override {
    OutputPlace place = PlaceOf(target);
    RemoveDebrisOnce(place.folder);
    const mode_t mode =
        place.replaced ? place.replaced->st_mode & 0777
                       : static_cast<mode_t>(new_file_permissions & std::filesystem::perms::all);
#ifdef O_TMPFILE
    if (StagesUnnamed()) {
      // A replacement passes through a name, which could be neither moved
      // over the target nor removed.
      if (place.replaced && IsAppendOnlyFolder(place.folder)) {
        throw EditError(target, kAppendOnlyFolder);
      }
      const int fd = OpenUnnamed(place.folder, mode);
      if (fd >= 0) {
        HoldAsLive(fd);
        return Started(std::move(place), fd, {});
      }
      if (!HasNoUnnamedFiles(errno)) throw EditError(target, LastFailure(FileStep::CreateOutput));
    }
#endif
    return CreateNamed(std::move(place), mode);
  }

  OutputCheck CheckOutput(const std::filesystem::path& target) override {
    OutputCheck check;
    try {
      const OutputPlace place = PlaceOf(target);
      check.replaces_a_file = place.replaced.has_value();
      // A new output needs no name before its own when staged unnamed.
      if (IsAppendOnlyFolder(place.folder) && (check.replaces_a_file || !StagesUnnamed())) {
        check.refusal = kAppendOnlyFolder;
      } else if (::access(place.folder.c_str(), W_OK | X_OK) != 0) {
        check.refusal = LastFailure(FileStep::CreateOutput);
      }
    } catch (const EditError& error) {
      check.refusal = error.reason();
    }
    return check;
  }

 private:
  // The output staged in a hidden file of the target's folder.
  std::unique_ptr<OutputFile> CreateNamed(OutputPlace place, mode_t mode) {
    // The staging file could be neither moved into place nor removed.
    if (IsAppendOnlyFolder(place.folder)) throw EditError(place.target, kAppendOnlyFolder);
    int fd = -1;
    // Held as live at once; a file that another run removed as debris
    // before that counts as a name taken, and the next name is tried.
    const auto create = [&fd, mode](const char* path) {
      fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd < 0) return false;
      HoldAsLive(fd);
      struct stat status {};
      if (::fstat(fd, &status) != 0 || status.st_nlink > 0) return true;
      ::close(fd);
      errno = EEXIST;
      return false;
    };
    std::string staging;
    while (!NamedStagingFiles::Instance().Make(staging = StagingPath(place.folder), create)) {
      if (errno != EEXIST) throw EditError(place.target, LastFailure(FileStep::CreateOutput));
    }
    return Started(std::move(place), fd, std::move(staging));
  }

  // The output, taking over what the file it replaces has beside its
  // bytes: its mode given exactly, not less the umask, its owner and more.
  static std::unique_ptr<OutputFile> Started(OutputPlace place, int fd, std::string staging) {
    if (place.replaced) TakeOverReplacedFile(fd, place);
    return std::make_unique<PosixOutput>(std::move(place), fd, std::move(staging));
  }

  // True when outputs are first tried unnamed (the file system may still
  // refuse that, and then they are named).
  bool StagesUnnamed() const {
#ifdef O_TMPFILE
    return !named_staging_only_ && CanLinkUnnamed();
#else
    return false;
#endif
  }

  bool named_staging_only_;
};

}  // namespace

std::error_code SystemError(std::errc condition) { return std::make_error_code(condition); }

FileSystem& DefaultFileSystem() {
  static PosixFileSystem files(/*named_staging_only=*/false);
  static FileSystem& chosen =
      std::getenv("BRINDLEWICK_NAMED_STAGING") ? NamedStagingFileSystem() : files;
  return chosen;
}

FileSystem& NamedStagingFileSystem() {
  static PosixFileSystem files(/*named_staging_only=*/true);
  return files;
}

}  // namespace brindlewick
