#ifndef BRINDLEWICK_CLI_CHECKED_SOURCES_H_
#define BRINDLEWICK_CLI_CHECKED_SOURCES_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/request_check.h"
#include "cli/command_line.h"

namespace brindlewick {

// Why a request refuses the run up front, as the message to print:
// CheckRequest's first problem, or a position that rounds to a negative
// number or beyond the 32-bit range, quoted as typed.
std::optional<std::string> RequestRefusal(const RequestFields& fields, std::size_t file_count,
                                          bool output_folder_exists);

// The sources of a command that passed its checks.
struct CheckedSources {
  // The files its paths stand for (ExpandPaths), in order.
  std::vector<std::filesystem::path> files;
  // How many paths could not be taken.
  std::size_t skipped = 0;
};

// The files a command's paths stand for, each path that could not be taken
// printed on err first as "<path>: <reason>"; nothing when the request is
// refused, its message then printed on err. Relative paths are refused
// when the working folder was removed; absolute ones need none. Paths are printed as ShownName
// shows them.
std::optional<CheckedSources> CheckSources(const BatchCommand& command, std::ostream& err);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CHECKED_SOURCES_H_
