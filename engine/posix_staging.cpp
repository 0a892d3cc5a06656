#include "engine/posix_staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string_view>

namespace brindlewick {
namespace {

constexpr char kStagingPrefix[] = ".brindlewick-";
constexpr char kStagingSuffix[] = ".partial";
// The prefix, 16 hexadecimal digits and the suffix.
constexpr std::size_t kStagingNameLength =
    sizeof kStagingPrefix - 1 + 16 + sizeof kStagingSuffix - 1;

bool IsStagingName(std::string_view name) {
  return name.size() == kStagingNameLength && name.starts_with(kStagingPrefix) &&
         name.ends_with(kStagingSuffix);
}

// Opens the staging file name of the folder open as folder without
// following a link, waiting for a pipe or needing more right than to
// read or to write it; -1 when it cannot.
int OpenStagingName(int folder, const char* name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int fd = ::openat(folder, name, O_RDONLY | kFlags);
  return fd >= 0 ? fd : ::openat(folder, name, O_WRONLY | kFlags);
}

// Removes the staging file name of the folder open as folder when no live
// run holds it and it is still the file that was checked.
void RemoveIfDebris(int folder, const char* name) {
  const int fd = OpenStagingName(folder, name);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    ::unlinkat(folder, name, 0);
  }
  ::close(fd);
}

void RemoveDebris(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* const entries = ::fdopendir(fd);
  if (entries == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (IsStagingName(entry->d_name)) RemoveIfDebris(fd, entry->d_name);
  }
  ::closedir(entries);
}

}  // namespace

NamedStagingFiles& NamedStagingFiles::Instance() {
  static NamedStagingFiles& files = *new NamedStagingFiles;
  return files;
}

NamedStagingFiles::NamedStagingFiles() {
  std::atexit([] { Instance().RemoveAllAndHold(); });
}

void NamedStagingFiles::Forget(const std::string& path) {
  const std::lock_guard hold(lock_);
  std::erase(paths_, path);
}

void NamedStagingFiles::RemoveAllAndHold() {
  lock_.lock();
  for (const std::string& path : paths_) ::unlink(path.c_str());
  paths_.clear();
}

std::string StagingPath(const std::filesystem::path& folder) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char name[kStagingNameLength + 1];
  std::snprintf(name, sizeof name, "%s%016llx%s", kStagingPrefix,
                static_cast<unsigned long long>(generator()), kStagingSuffix);
  return (folder / name).string();
}

void HoldAsLive(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

void RemoveDebrisOnce(const std::filesystem::path& folder) {
  static std::mutex& lock = *new std::mutex;
  static std::set<std::string>& cleaned = *new std::set<std::string>;
  {
    const std::lock_guard hold(lock);
    if (!cleaned.insert(folder.native()).second) return;
  }
  RemoveDebris(folder);
}

}  // namespace brindlewick
