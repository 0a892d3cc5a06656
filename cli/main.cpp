#include <unistd.h>

#include <iostream>
#include <variant>

#include "cli/command_line.h"
#include "cli/console_run.h"
#include "engine/file_system.h"

// brindlewick-batch: the command-line front to the line editing engine.
int main(int argc, char** argv) {
  brindlewick::RemoveStagingFilesOnSignals();
  const std::variant<brindlewick::BatchCommand, int> parsed =
      brindlewick::ParseCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return brindlewick::RunCommand(std::get<brindlewick::BatchCommand>(parsed), std::cerr,
                                 isatty(STDERR_FILENO) == 1);
}
