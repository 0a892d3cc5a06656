/*
 * Runs brindlewick-batch. main does its file-writing, signal and stream setup before any work. Run
 * turns the arguments into a command and sends it down one of three paths: dry-run report,
 * standard-stream filter or file run. The status goes through StatusAfterPrinting on the way out.
 */
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/console_run.h"
#include "cli/dry_run_report.h"
#include "cli/standard_filter.h"
#include "engine/process_guard.h"

namespace {

// Does what the command line asks; the exit status.
int Run(int argc, char** argv) {
  const std::vector<std::string> arguments = brindlewick::Utf8Arguments(argc, argv);
  std::vector<const char*> argument_texts;
  argument_texts.reserve(arguments.size());
  // These pointers point into arguments, which must outlive every use of them.
  for (const std::string& argument : arguments) argument_texts.push_back(argument.c_str());
  const std::variant<brindlewick::BatchCommand, int> parsed =
      brindlewick::ParseCommandLine(static_cast<int>(argument_texts.size()), argument_texts.data());
  // The parser gave a status instead of a command, and that status is the exit status.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const brindlewick::BatchCommand& command = std::get<brindlewick::BatchCommand>(parsed);
  if (command.dry_run) return brindlewick::ReportDryRun(command, std::cout, std::cerr);
  if (brindlewick::ReadsStandardInput(command)) {
    return brindlewick::FilterStandardStreams(command.fields, std::cerr);
  }
  return brindlewick::RunCommand(command, std::cerr, brindlewick::ErrorStreamIsTerminal());
}

}  // namespace

// brindlewick-batch: the command-line front to the line editing engine.
int main(int argc, char** argv) {
  brindlewick::PrepareToWriteFiles();
  brindlewick::RemoveStagingFilesOnSignals();
  brindlewick::PrepareStandardStreams();
  return brindlewick::StatusAfterPrinting(Run(argc, argv));
}
