#ifndef BRINDLEWICK_CLI_COMMAND_LINE_H_
#define BRINDLEWICK_CLI_COMMAND_LINE_H_

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <thread>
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
  // Only say what a run would do; write nothing.
  bool dry_run = false;
  // How many files are edited at once.
  std::size_t jobs = std::max(1u, std::thread::hardware_concurrency());
};

// The PATH that stands for standard input, edited into standard output.
inline constexpr char kStandardInputPath[] = "-";

// True when the command edits standard input into standard output.
bool ReadsStandardInput(const BatchCommand& command);

// Reads the command line:
//   brindlewick-batch [-n] -m MODE -t TEXT [-p POSITION] [-c CHARS] [-e EXT] [-j N]
//                     [--encoding auto|ansi|utf-8] [--line-breaks crlf|any] -o DIR PATH...
//   brindlewick-batch [-n] -m MODE -t TEXT [-p POSITION] [-c CHARS]
//                     [--encoding auto|ansi|utf-8] [--line-breaks crlf|any] -
// MODE is 1 to 5 or end, start, position, after, before. Every argument is
// UTF-8; paths are read as PathOfUtf8 reads them. A value given as
// "--name=" is empty; it never takes the next argument. -n (--dry-run)
// asks only what a run would do. A single "-" as PATH stands for standard
// input, and then there is no -o. When the command line asks for no run
// (--help, --version) or is wrong (an unknown option, a bad mode, malformed
// UTF-8, an empty extension, no -o, "-" among other paths or with -o), what
// it has to say is already printed and the exit status is returned.
std::variant<BatchCommand, int> ParseCommandLine(int argc, const char* const* argv);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_COMMAND_LINE_H_
