#include <unistd.h>

#include <iostream>
#include <variant>

#include "cli/command_line.h"
#include "cli/console_run.h"
#include "cli/dry_run_report.h"
#include "cli/standard_filter.h"
#include "engine/file_system.h"

// brindlewick-batch: the command-line front to the line editing engine.
int main(int argc, char** argv) {
  brindlewick::RemoveStagingFilesOnSignals();
  const std::variant<brindlewick::BatchCommand, int> parsed =
      brindlewick::ParseCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const brindlewick::BatchCommand& command = std::get<brindlewick::BatchCommand>(parsed);
  if (command.dry_run) return brindlewick::ReportDryRun(command, std::cout, std::cerr);
  if (brindlewick::ReadsStandardInput(command)) {
    return brindlewick::FilterStandardStreams(command.fields, std::cerr);
  }
  return brindlewick::RunCommand(command, std::cerr, isatty(STDERR_FILENO) == 1);
}
