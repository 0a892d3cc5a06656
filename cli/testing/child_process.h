#ifndef BRINDLEWICK_CLI_TESTING_CHILD_PROCESS_H_
#define BRINDLEWICK_CLI_TESTING_CHILD_PROCESS_H_

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brindlewick {

// For tests: how a program run ended and what it printed.
struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
  int signal = 0;  // the signal that ended it; 0 when it exited
};

// For tests: a program started with the given arguments (UTF-8), its
// standard output and error going to files, so neither is a terminal. It
// starts with SIGINT, SIGTERM and SIGHUP at their defaults, and with the
// environment variables of this process and the extra "NAME=value" ones.
class RunningProgram {
 public:
  RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& extra_environment = {});
  // Kills a program that was not waited for.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Ends the program at once, as SIGKILL does (TerminateProcess on
  // Windows), giving it no chance to tidy up.
  void Kill();
  // Waits for the program to end.
  ProgramOutcome Wait();

 private:
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

  // The ended program's exit status (or -1) and signal (or 0), with what
  // it printed.
  ProgramOutcome Outcome(int status, int signal) const;

  File out_;
  File err_;
  pid_t pid_ = -1;
#ifdef _WIN32
  void* process_ = nullptr;  // the program's process handle, until it is waited for
#endif
};

// Runs a program with the given arguments and waits for it.
ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

// Runs a program as RunProgram does, bound by file permissions even when
// the tests run as root: then through setpriv, without the capabilities
// that let root read and search any folder.
ProgramOutcome RunProgramBoundByPermissions(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_TESTING_CHILD_PROCESS_H_
