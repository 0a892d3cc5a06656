#ifndef BRINDLEWICK_ENGINE_POSIX_STAGING_H_
#define BRINDLEWICK_ENGINE_POSIX_STAGING_H_

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// The named staging files of a POSIX machine: their hidden names, the ones
// this process has at the moment (which signals and exit() remove), and
// the ones a run ended by kill -9 left behind (which the next run into
// their folder removes).

namespace brindlewick {

// The staging files that have a name at the moment. A name is made and
// recorded under one lock, so that whoever removes them all under that
// lock misses none. Safe to use from several threads at once.
class NamedStagingFiles {
 public:
  // Never destroyed, so that it serves until the program's very end.
  static NamedStagingFiles& Instance();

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
  void Forget(const std::string& path);

  // Removes every staging file and leaves the lock held, so that no new
  // one appears: for a program that ends now, by a signal or by exit().
  void RemoveAllAndHold();

 private:
  NamedStagingFiles();

  std::mutex lock_;
  std::vector<std::string> paths_;  // guarded by lock_
};

// A fresh hidden name in folder for a staging file.
std::string StagingPath(const std::filesystem::path& folder);

// Marks the staging file open as fd as written by a live run for as long
// as a descriptor of this opening of it stays open, so that
// RemoveDebrisOnce leaves it alone. Where the file system takes no locks
// nothing is marked, and RemoveDebrisOnce removes nothing there either.
void HoldAsLive(int fd);

// Removes the staging files in folder that no live run holds (HoldAsLive):
// what runs ended by kill -9 left there. Does it once for each folder in
// the life of the process, and quietly skips what it cannot remove. Safe
// to call from several threads at once.
void RemoveDebrisOnce(const std::filesystem::path& folder);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_POSIX_STAGING_H_
