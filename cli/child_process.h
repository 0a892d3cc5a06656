#ifndef BRINDLEWICK_CLI_CHILD_PROCESS_H_
#define BRINDLEWICK_CLI_CHILD_PROCESS_H_

#include <filesystem>
#include <string>
#include <vector>

namespace brindlewick {

// For tests: how a program run ended and what it printed.
struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs a program with the given arguments and waits for it. Its standard
// output and error go to files, so neither is a terminal.
ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

// Runs a program as RunProgram does, bound by file permissions even when
// the tests run as root: then through setpriv, without the capabilities
// that let root read and search any folder.
ProgramOutcome RunProgramBoundByPermissions(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CHILD_PROCESS_H_
