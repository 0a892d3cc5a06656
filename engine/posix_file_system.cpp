#include <fcntl.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/file_system.h"
#include "engine/output_check.h"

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

// ---- staging files that have a name -----------------------------------

// The staging files that have a name at the moment. A name is made and
// recorded under one lock, so that whoever removes them all under that
// lock misses none.
class NamedStagingFiles {
 public:
  // Never destroyed, so that it serves until the program's very end.
  static NamedStagingFiles& Instance() {
    static NamedStagingFiles& files = *new NamedStagingFiles;
    return files;
  }

  // Runs make_name(path), which creates the file at path and answers
  // false, errno set, when it could not; records path when it could.
  template <typename MakeName>
  bool Make(const std::string& path, MakeName make_name) {
    const std::lock_guard hold(lock_);
    if (!make_name(path.c_str())) return false;
    paths_.push_back(path);
    return true;
  }

  // The file at path is gone or is no staging file any more.
  void Forget(const std::string& path) {
    const std::lock_guard hold(lock_);
    std::erase(paths_, path);
  }

  // Removes every staging file and leaves the lock held, so that no new
  // one appears: for a program that ends now, by a signal or by exit().
  void RemoveAllAndHold() {
    lock_.lock();
    for (const std::string& path : paths_) ::unlink(path.c_str());
    paths_.clear();
  }

 private:
  NamedStagingFiles() {
    std::atexit([] { Instance().RemoveAllAndHold(); });
  }

  std::mutex lock_;
  std::vector<std::string> paths_;  // guarded by lock_
};

// A fresh hidden name in folder for a staging file.
std::string StagingPath(const std::filesystem::path& folder) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char name[48];
  std::snprintf(name, sizeof name, ".brindlewick-%016llx.partial",
                static_cast<unsigned long long>(generator()));
  return (folder / name).string();
}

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

// ---- writing --------------------------------------------------------------

// Where an output goes, as CreateOutput found it.
struct OutputPlace {
  std::filesystem::path target;         // as the caller gave it, for messages
  std::filesystem::path real_target;    // what a link there leads to
  std::filesystem::path folder;         // real_target's folder
  std::optional<mode_t> replaced_mode;  // the mode of the file there, if any
};

// Written to a staging file, then put in place of the target. Takes
// ownership of fd, open on the staging file: an unnamed one when
// named_staging is empty.
class PosixOutput : public OutputFile {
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
  void Reserve(std::uint64_t bytes) override {
#ifdef __linux__
    if (bytes >= kLargeFileBytes && ::fallocate(fd_, 0, 0, static_cast<off_t>(bytes)) == 0) {
      reserved_ = bytes;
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
      written_ += static_cast<std::uint64_t>(written);
    }
    if (place_.replaced_mode && written_ - sent_to_disk_ >= kWritebackStrideBytes) StartWriteback();
  }

  void Restart() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
      throw EditError(place_.target, LastFailure(FileStep::WriteOutput));
    }
    written_ = sent_to_disk_ = reserved_ = 0;
  }

  void Commit() override {
    if (reserved_ > written_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
      Fail(FileStep::WriteOutput);
    }
    if (named_staging_.empty()) {
      LinkIntoPlace();
    } else {
      // A named file is closed first: some file systems report late write
      // failures only then.
      const int fd = std::exchange(fd_, -1);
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
  void StartWriteback() {
#ifdef __linux__
    if (!written_out_at_rename_) {
      struct statfs file_system {};
      written_out_at_rename_ =
          ::fstatfs(fd_, &file_system) == 0 && file_system.f_type == EXT4_SUPER_MAGIC;
    }
    if (*written_out_at_rename_) {
      ::sync_file_range(fd_, static_cast<off_t>(sent_to_disk_),
                        static_cast<off_t>(written_ - sent_to_disk_), SYNC_FILE_RANGE_WRITE);
    }
#endif
    sent_to_disk_ = written_;
  }

  [[noreturn]] void Fail(FileStep step) const {
    throw EditError(place_.target, LastFailure(step));
  }

  void MoveIntoPlace(const std::string& staging) const {
    if (::rename(staging.c_str(), place_.real_target.c_str()) != 0) Fail(FileStep::ReplaceTarget);
  }

  // A new target gets the unnamed file's name at once; a file there is
  // replaced through a named link, renamed over it.
  void LinkIntoPlace() {
#ifdef O_TMPFILE
    if (!place_.replaced_mode && LinkUnnamed(fd_, place_.real_target.c_str())) {
      ::close(std::exchange(fd_, -1));
      return;
    }
    if (!place_.replaced_mode && errno != EEXIST) Fail(FileStep::ReplaceTarget);
    const auto link = [this](const char* path) { return LinkUnnamed(fd_, path); };
    std::string staging;
    while (!NamedStagingFiles::Instance().Make(staging = StagingPath(place_.folder), link)) {
      if (errno != EEXIST) Fail(FileStep::ReplaceTarget);
    }
    ::close(std::exchange(fd_, -1));
    named_staging_ = staging;
    MoveIntoPlace(staging);
    NamedStagingFiles::Instance().Forget(std::exchange(named_staging_, {}));
#endif
  }

  OutputPlace place_;
  int fd_;
  // The staging file's name while it has one; empty for an unnamed file.
  std::string named_staging_;
  std::uint64_t written_ = 0;
  std::uint64_t sent_to_disk_ = 0;  // written_ when StartWriteback last ran
  // Whether the file system writes a file out when it is renamed over
  // another, once StartWriteback has asked.
  std::optional<bool> written_out_at_rename_;
  std::uint64_t reserved_ = 0;  // the file's length after Reserve
};

// The file a link finally leads to; for a link that leads nowhere, the
// link itself.
std::filesystem::path RealPathOf(const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(link, error);
  return error ? link : real;
}

// Where an output for target goes, and what is there now.
OutputPlace PlaceOf(const std::filesystem::path& target) {
  OutputPlace place{target, target, {}, std::nullopt};
  struct stat existing {};
  bool exists = ::lstat(target.c_str(), &existing) == 0;
  // A link to a file stays a link: the file it leads to gets the output.
  if (exists && S_ISLNK(existing.st_mode)) {
    place.real_target = RealPathOf(target);
    exists = ::stat(place.real_target.c_str(), &existing) == 0;
  }
  place.folder = place.real_target.has_parent_path() ? place.real_target.parent_path() : ".";
  if (!exists) return place;
  if (S_ISDIR(existing.st_mode)) throw EditError(target, "the output path names a folder");
  if (::access(place.real_target.c_str(), W_OK) != 0) {
    throw EditError(target, "the output file is read-only");
  }
  place.replaced_mode = existing.st_mode & 07777;
  return place;
}

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(bool named_staging_only) : named_staging_only_(named_staging_only) {}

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
    if (static_cast<std::uint64_t>(status.st_size) >= kLargeFileBytes) {
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return std::make_unique<PosixInput>(path, fd, status);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms new_file_permissions) override {
    OutputPlace place = PlaceOf(target);
    const mode_t mode = place.replaced_mode.value_or(
        static_cast<mode_t>(new_file_permissions & std::filesystem::perms::all));
#ifdef O_TMPFILE
    if (StagesUnnamed()) {
      // A replacement passes through a name, which could be neither moved
      // over the target nor removed.
      if (place.replaced_mode && IsAppendOnlyFolder(place.folder)) {
        throw EditError(target, kAppendOnlyFolder);
      }
      const int fd = OpenUnnamed(place.folder, mode);
      if (fd >= 0) return Started(std::move(place), fd, {});
      if (!HasNoUnnamedFiles(errno)) throw EditError(target, LastFailure(FileStep::CreateOutput));
    }
#endif
    return CreateNamed(std::move(place), mode);
  }

  // What CreateOutput would refuse for target, asked without creating.
  OutputCheck Check(const std::filesystem::path& target) const {
    OutputCheck check;
    try {
      const OutputPlace place = PlaceOf(target);
      check.replaces_a_file = place.replaced_mode.has_value();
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
    const auto create = [&fd, mode](const char* path) {
      fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      return fd >= 0;
    };
    std::string staging;
    while (!NamedStagingFiles::Instance().Make(staging = StagingPath(place.folder), create)) {
      if (errno != EEXIST) throw EditError(place.target, LastFailure(FileStep::CreateOutput));
    }
    return Started(std::move(place), fd, std::move(staging));
  }

  // The output, its replaced file's mode given exactly, not less the umask.
  static std::unique_ptr<OutputFile> Started(OutputPlace place, int fd, std::string staging) {
    if (place.replaced_mode) ::fchmod(fd, *place.replaced_mode);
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

// Ends the program on the first of the signals, as the signal itself would,
// once the named staging files are removed.
void RemoveStagingFilesOnFirstOf(sigset_t signals) {
  int signal = 0;
  while (::sigwait(&signals, &signal) != 0) {
  }
  NamedStagingFiles::Instance().RemoveAllAndHold();
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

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

OutputCheck CheckOutput(const std::filesystem::path& target) {
  // Both file systems DefaultFileSystem chooses from are of this file.
  return static_cast<const PosixFileSystem&>(DefaultFileSystem()).Check(target);
}

void RemoveStagingFilesOnSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored from the start (nohup, a background job) stays so.
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    if (current.sa_handler != SIG_IGN) sigaddset(&signals, signal);
  }
  if (sigisemptyset(&signals)) return;
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(RemoveStagingFilesOnFirstOf, signals).detach();
}

}  // namespace brindlewick
