#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/output_check.h"

// The checks of the POSIX file system's CreateOutput, made with questions
// only: no staging file is created.

namespace brindlewick {

OutputCheck CheckOutput(const std::filesystem::path& target) {
  OutputCheck check;
  // A link to a file stays a link: the file it leads to would get the output.
  std::error_code error;
  std::filesystem::path real_target = target;
  if (std::filesystem::is_symlink(target, error)) {
    real_target = std::filesystem::weakly_canonical(target, error);
    if (error) real_target = target;
  }
  struct stat existing {};
  check.replaces_a_file = ::stat(target.c_str(), &existing) == 0;
  if (check.replaces_a_file && S_ISDIR(existing.st_mode)) {
    check.refusal = "the output path names a folder";
  } else if (check.replaces_a_file && ::access(target.c_str(), W_OK) != 0) {
    check.refusal = "the output file is read-only";
  } else {
    const std::filesystem::path folder =
        real_target.has_parent_path() ? real_target.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
      const int reason = errno;
      check.refusal = reason == ENOENT || reason == ENOTDIR
                          ? std::string("the output folder does not exist")
                          : std::string("the output folder cannot be written: ") +
                                std::strerror(reason);
    }
  }
  return check;
}

}  // namespace brindlewick
