#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "cli/posix_descriptor_write.h"
#include "cli/standard_output.h"
#include "cli/standard_streams.h"
#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/process_guard.h"

// The standard streams and scratch files of a POSIX machine.

namespace brindlewick {
namespace {

constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

std::string Reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// The reason for the errno value that the last call left.
std::string LastFailure(FileStep step) { return FailureReason(step, errno); }

// Gives a pipe at fd room for a megabyte where the system allows it (Linux,
// within the user's share), so that the programs at its two ends take
// turns a sixteenth as often: a 512 MiB text passed through twice as fast
// here. Anything else at fd is left as it is.
void WidenPipe([[maybe_unused]] int fd) {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, kPipeBytes));
#endif
}

class StandardInput : public InputFile {
 public:
  std::uint64_t Size() const override { return 0; }
  std::filesystem::perms Permissions() const override { return kPlainFilePermissions; }

  std::size_t Read(std::span<char> buffer) override {
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        AwaitReady(STDIN_FILENO, POLLIN);
      } else if (errno != EINTR) {
        throw EditError(kStandardInput, LastFailure(FileStep::ReadSource));
      }
    }
  }

  void Rewind() override { throw EditError(kStandardInput, "it can be read only once"); }
};

// Takes ownership of fd, open for reading and writing on a file without a
// name in folder.
class PosixScratchFile : public ScratchFile {
 public:
  PosixScratchFile(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  ~PosixScratchFile() override { ::close(fd_); }

  void Append(std::span<const char> bytes) override {
    if (!WriteAll(fd_, bytes)) Fail("writing a temporary file there failed");
  }

  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) Fail("reading a temporary file there failed");
    }
  }

  void Clear() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
      Fail("writing a temporary file there failed");
    }
  }

 private:
  [[noreturn]] void Fail(const char* what) const { throw EditError(folder_, Reason(what, errno)); }

  std::filesystem::path folder_;
  int fd_;
};

// A file without a name in folder, open for reading and writing, or -1 with
// errno set: an unnamed file where the file system has them, else a named
// one removed at once.
int OpenNameless(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return unnamed;
#endif
  std::string name = (folder / ".brindlewick-XXXXXX").string();
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

std::unique_ptr<InputFile> OpenStandardInput() {
  WidenPipe(STDIN_FILENO);
  return std::make_unique<StandardInput>();
}

std::unique_ptr<OutputFile> OpenStandardOutput() {
  WidenPipe(STDOUT_FILENO);
  return std::make_unique<StandardOutput>([](std::span<const char> bytes) {
    if (!WriteAll(STDOUT_FILENO, bytes)) {
      // The reader went away: the program ends as any filter then does.
      if (errno == EPIPE) EndAsSignal(SIGPIPE);
      throw EditError(kStandardOutput, LastFailure(FileStep::WriteOutput));
    }
  });
}

bool StandardInputIsOutput() {
  struct stat input {};
  struct stat output {};
  return ::fstat(STDIN_FILENO, &input) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
         S_ISREG(input.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino;
}

std::unique_ptr<ScratchFile> CreateScratchFile() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  const int fd = OpenNameless(folder);
  if (fd < 0) throw EditError(folder, Reason("a temporary file cannot be created there", errno));
  return std::make_unique<PosixScratchFile>(std::move(folder), fd);
}

}  // namespace brindlewick
