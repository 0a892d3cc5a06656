/*
 * Runs a program as a child process through posix_spawn, with its standard output and error
 * redirected into two anonymous temporary files, then waits for it and reads both files back into
 * a ProgramOutcome. RunProgramBoundByPermissions runs the program the same way directly, or, when
 * the effective user is root, through setpriv with two capabilities dropped.
 */
#include "cli/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

extern char** environ;

namespace brindlewick {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File TemporaryFile() {
  File file(std::tmpfile(), &std::fclose);
  if (!file) throw std::system_error(errno, std::generic_category(), "tmpfile");
  return file;
}

std::string ReadAll(std::FILE* file) {
  // The child wrote through a duplicate of the same open file, which moved the shared offset to
  // the end, so reading must start over from the beginning.
  std::rewind(file);
  std::string text;
  char block[4096];
  while (const std::size_t got = std::fread(block, 1, sizeof block, file)) text.append(block, got);
  return text;
}

}  // namespace

ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  const File out = TemporaryFile();
  const File err = TemporaryFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);

  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  // posix_spawn wants mutable char pointers, so the arguments are copied, and the copies must live
  // until the call returns.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawn_error =
      posix_spawn(&child, name.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) throw std::system_error(spawn_error, std::generic_category(), name);

  int wait_status = 0;
  // A wait cut short by a signal is retried; any other failure throws.
  while (waitpid(child, &wait_status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  return {WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1, ReadAll(out.get()),
          ReadAll(err.get())};
}

ProgramOutcome RunProgramBoundByPermissions(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments) {
  if (geteuid() != 0) return RunProgram(program, arguments);
  std::vector<std::string> bound{"--bounding-set", "-dac_override,-dac_read_search", "--",
                                 program.string()};
  bound.insert(bound.end(), arguments.begin(), arguments.end());
  return RunProgram("/usr/bin/setpriv", bound);
}

}  // namespace brindlewick
