#ifndef BRINDLEWICK_CLI_COMMAND_LINE_H_
#define BRINDLEWICK_CLI_COMMAND_LINE_H_

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "batch/request_check.h"

namespace brindlewick {

// What one invocation of brindlewick-batch asks for. Options left out are
// empty, so that the request check names what is missing.
struct BatchCommand {
  RequestFields fields;
  std::filesystem::path output_folder;
  std::vector<std::filesystem::path> paths;  // files and folders, as given
  // With an extension, a folder stands for its files of that extension.
  std::optional<std::filesystem::path> extension;
};

// Reads the command line:
//   brindlewick-batch -m MODE -t TEXT [-p POSITION] [-c CHARS] [-e EXT]
//                     [--encoding auto|ansi|utf-8] [--line-breaks crlf|any] -o DIR PATH...
// MODE is 1 to 5 or end, start, position, after, before. TEXT, POSITION and
// CHARS are UTF-8. A value given as "--name=" is empty; it never takes the
// next argument. When the command line asks for no run (--help, --version)
// or is wrong (an unknown option, a bad mode, malformed UTF-8, an empty
// extension, no -o), what it has to say is already printed and the exit
// status is returned.
std::variant<BatchCommand, int> ParseCommandLine(int argc, const char* const* argv);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_COMMAND_LINE_H_
