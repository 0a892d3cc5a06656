#include <unistd.h>

#include "cli/console.h"

// The standard streams of a POSIX program, where text is bytes.

namespace brindlewick {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {}

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace brindlewick
