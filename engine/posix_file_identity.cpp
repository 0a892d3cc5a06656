#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/file_identity.h"
#include "engine/posix_long_path.h"

namespace brindlewick {
namespace {

// Opens a path only to learn what it is: it reads nothing, and a pipe
// makes it wait for no writer.
#ifdef O_PATH
constexpr int kLookupOnly = O_PATH | O_CLOEXEC;
#else
constexpr int kLookupOnly = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENAMETOOLONG) return std::nullopt;
    const int fd = OpenLongPath(path, kLookupOnly);
    if (fd < 0) return std::nullopt;
    const int got = ::fstat(fd, &status);
    ::close(fd);
    if (got != 0) return std::nullopt;
  }
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace brindlewick
