#include "engine/posix_long_path.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace brindlewick {
namespace {

// The longest piece of a long path opened in one call: well below
// PATH_MAX, so that a piece never fails for its length.
constexpr std::size_t kPieceBytes = PATH_MAX / 2;

// Closes a descriptor at the end of its scope, keeping errno.
class ClosedAtEnd {
 public:
  explicit ClosedAtEnd(int fd) : fd_(fd) {}
  ~ClosedAtEnd() {
    const int kept = errno;
    if (fd_ >= 0 && fd_ != AT_FDCWD) ::close(fd_);
    errno = kept;
  }
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The length of the piece that starts path: whole names only, at most
// kPieceBytes unless its first name alone is longer (the system then
// refuses that name).
std::size_t PieceLength(std::string_view path) {
  if (path.size() <= kPieceBytes) return path.size();
  const std::size_t cut = path.rfind('/', kPieceBytes);
  if (cut != std::string_view::npos && cut > 0) return cut;
  const std::size_t end = path.find('/', 1);
  return end == std::string_view::npos ? path.size() : end;
}

}  // namespace

int FolderLookupFlags() {
#ifdef O_PATH
  return O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  return O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
}

int OpenLongPath(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags);
  if (fd >= 0 || errno != ENAMETOOLONG) return fd;
  std::string_view rest = path.native();
  int folder = AT_FDCWD;
  for (;;) {
    const std::size_t length = PieceLength(rest);
    const std::string piece(rest.substr(0, length));
    rest.remove_prefix(length);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const ClosedAtEnd previous(folder);
    if (rest.empty()) return ::openat(previous.get(), piece.c_str(), flags);
    folder = ::openat(previous.get(), piece.c_str(), FolderLookupFlags());
    if (folder < 0) return -1;
  }
}

}  // namespace brindlewick
