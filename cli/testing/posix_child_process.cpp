/*
 * Starts a test program with posix_spawn, its standard output and error sent into anonymous
 * temporary files. Wait reaps it with waitpid and sets pid_ to -1, and Outcome reads the files
 * back. The destructor kills and reaps only a program that was not waited for.
 */
#include "cli/testing/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace brindlewick {
namespace {

std::unique_ptr<std::FILE, int (*)(std::FILE*)> TemporaryFile() {
  // A tmpfile is removed when closed, so the captured output lasts as long as its owner.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  if (!file) throw std::system_error(errno, std::generic_category(), "tmpfile");
  return file;
}

// A list of strings as the NULL-terminated array of pointers that exec takes.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  // The pointers point into strings, which must outlive the returned array and stay unresized.
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& extra_environment)
    : out_(TemporaryFile()), err_(TemporaryFile()) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out_.get()), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err_.get()), STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // These three signals are reset to their defaults in the child, so one that this process ignores
  // is not inherited.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_strings{program.string()};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment(extra_environment);
  for (char** variable = environ; *variable != nullptr; ++variable) {
    environment.emplace_back(*variable);
  }
  const std::vector<char*> argv = PointersTo(argv_strings);
  const std::vector<char*> envp = PointersTo(environment);

  const int spawn_error =
      posix_spawn(&pid_, argv_strings[0].c_str(), &actions, &attributes, argv.data(), envp.data());
  // These are released before any throw, so a failed spawn leaks neither.
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawn_error != 0) throw std::system_error(spawn_error, std::generic_category(), argv[0]);
}

RunningProgram::~RunningProgram() {
  if (pid_ < 0) return;
  Kill();
  // The wait is retried only on EINTR, so the killed child is reaped.
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void RunningProgram::Kill() { ::kill(pid_, SIGKILL); }

ProgramOutcome RunningProgram::Wait() {
  int wait_status = 0;
  while (waitpid(pid_, &wait_status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  // The program now counts as waited for, so the destructor neither kills nor waits on this pid.
  pid_ = -1;
  return Outcome(WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1,
                 WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0);
}

ProgramOutcome RunProgramBoundByPermissions(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments) {
  if (geteuid() != 0) return RunProgram(program, arguments);
  // Drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the bounding set, so root's child is held
  // to file permissions.
  std::vector<std::string> bound{"--bounding-set", "-dac_override,-dac_read_search", "--",
                                 program.string()};
  bound.insert(bound.end(), arguments.begin(), arguments.end());
  return RunProgram("/usr/bin/setpriv", bound);
}

}  // namespace brindlewick
