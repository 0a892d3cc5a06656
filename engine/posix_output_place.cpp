#include "engine/posix_output_place.h"

#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"

namespace brindlewick {
namespace {

// How many links in a row are followed before the chain counts as a loop,
// as Linux has it.
constexpr int kMostLinksInARow = 40;

constexpr char kLinkToNothing[] = "the output name is a link to a file that does not exist";
constexpr char kForeignLink[] =
    "the output name is a link that another user made in a folder that everyone may write; "
    "such a link is not followed";

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The system's rule for links in shared folders (Linux's
// protected_symlinks), which a program that follows links itself must keep:
// in a sticky folder that everyone may write, a link leads on only when
// its owner is the folder's owner or the one who follows it.
bool MayFollow(const std::filesystem::path& link, const struct stat& status) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return true;  // the lookup fails anyway
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || status.st_uid == folder.st_uid || status.st_uid == ::geteuid();
}

// Why no output may take the place of a file of this kind, if so.
const char* KindRefusal(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "the output path names a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "the output path names a device, not a regular file";
  if (S_ISFIFO(mode)) return "the output path names a pipe (FIFO), not a regular file";
  if (S_ISSOCK(mode)) return "the output path names a socket, not a regular file";
  return "the output path names no regular file";
}

// Follows the links at target, if any, to the file they lead to, which
// status then describes; false when there is no file there.
bool Follow(const std::filesystem::path& target, std::filesystem::path& at, struct stat& status) {
  at = target;
  for (int links = 0;; ++links) {
    if (::lstat(at.c_str(), &status) != 0) {
      if (errno == ENOENT && links == 0) return false;
      if (errno == ENOENT) throw EditError(target, kLinkToNothing);
      throw EditError(target, FailureReason(FileStep::CreateOutput, errno));
    }
    if (!S_ISLNK(status.st_mode)) return true;
    if (links == kMostLinksInARow) {
      throw EditError(target, FailureReason(FileStep::CreateOutput, ELOOP));
    }
    if (!MayFollow(at, status)) throw EditError(target, kForeignLink);
    std::error_code error;
    const std::filesystem::path leads_to = std::filesystem::read_symlink(at, error);
    if (error) throw EditError(target, FailureReason(FileStep::CreateOutput, error));
    at = leads_to.is_absolute() ? leads_to : FolderOf(at) / leads_to;
  }
}

#ifdef __linux__
// Copies the extended attributes of the file at from to the file open as
// to, as far as this process may set them. A file's capabilities are
// left behind: they grant privileges to the program it held, which the
// output no longer is.
void CopyExtendedAttributes(const std::filesystem::path& from, int to) {
  const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
  if (listed <= 0) return;
  std::string names(static_cast<std::size_t>(listed), '\0');
  const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
  if (got <= 0) return;
  names.resize(static_cast<std::size_t>(got));
  std::string value;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    if (std::string_view(name) == "security.capability") continue;
    const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (read >= 0) ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
  }
}
#endif

}  // namespace

OutputPlace PlaceOf(const std::filesystem::path& target) {
  OutputPlace place{target, target, {}, std::nullopt};
  struct stat status {};
  const bool exists = Follow(target, place.real_target, status);
  place.folder = FolderOf(place.real_target);
  if (!exists) return place;
  if (const char* refusal = KindRefusal(status.st_mode)) throw EditError(target, refusal);
  if (::access(place.real_target.c_str(), W_OK) != 0) {
    throw EditError(target, "the output file is read-only");
  }
  place.replaced = status;
  return place;
}

void TakeOverReplacedFile(int fd, const OutputPlace& place) {
  const struct stat& replaced = *place.replaced;
  mode_t mode = replaced.st_mode & 07777;
  struct stat staged {};
  if (::fstat(fd, &staged) == 0 &&
      (staged.st_uid != replaced.st_uid || staged.st_gid != replaced.st_gid)) {
    // Where the owner cannot be given away, the group still may be.
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
      static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid));
    }
    if (::fstat(fd, &staged) != 0 || staged.st_uid != replaced.st_uid ||
        staged.st_gid != replaced.st_gid) {
      mode &= ~(S_ISUID | S_ISGID);
    }
  }
#ifdef __linux__
  CopyExtendedAttributes(place.real_target, fd);
#endif
  ::fchmod(fd, mode);
}

}  // namespace brindlewick
