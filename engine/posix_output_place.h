#ifndef BRINDLEWICK_ENGINE_POSIX_OUTPUT_PLACE_H_
#define BRINDLEWICK_ENGINE_POSIX_OUTPUT_PLACE_H_

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace brindlewick {

// Where an output for a target goes on a POSIX machine, and what is there.
struct OutputPlace {
  std::filesystem::path target;       // as the caller gave it, for messages
  std::filesystem::path real_target;  // the file the output takes the place of
  std::filesystem::path folder;       // real_target's folder
  // The file there now, if any.
  std::optional<struct stat> replaced;
};

// Finds where an output for target goes. Links at target are followed to
// the file they lead to, but for a link that another user made in a
// folder that everyone may write and that keeps its files to their owners
// (sticky, as /tmp): such a link leads nowhere unless its owner is the
// folder's or this process's, as the system itself has it. Throws an
// EditError, with the reason a user is told, when the output cannot go
// there: a link that leads to no file or to too many links, a folder, a
// device, pipe or socket, a read-only file, a name the file system cannot
// take, a folder that cannot be searched.
OutputPlace PlaceOf(const std::filesystem::path& target);

// Makes the staging file open as fd take over what the file that the
// output replaces has beside its bytes: its owner and group where this
// process may give them, its extended attributes (access lists among
// them) where it may set them, and its mode, less the set-user-ID and
// set-group-ID bits when its owner or group could not be kept.
void TakeOverReplacedFile(int fd, const OutputPlace& place);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_POSIX_OUTPUT_PLACE_H_
