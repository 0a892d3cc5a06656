#include "cli/testing/child_process.h"

// What running a program means on every platform; how it is started,
// waited for and ended is each platform's own (posix_child_process.cpp,
// windows_child_process.cpp).

namespace brindlewick {
namespace {

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  while (const std::size_t got = std::fread(block, 1, sizeof block, file)) text.append(block, got);
  return text;
}

}  // namespace

ProgramOutcome RunningProgram::Outcome(int status, int signal) const {
  return {status, ReadAll(out_.get()), ReadAll(err_.get()), signal};
}

ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  return RunningProgram(program, arguments).Wait();
}

}  // namespace brindlewick
