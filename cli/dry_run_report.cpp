/*
 * Prints what a run would do: each checked source goes through DryRun in order, and its outcome
 * becomes one line on out. That outcome is either an output with what it would replace, or a
 * failure. A summary line and the exit status follow, by the same rules as RunCommand.
 */
#include "cli/dry_run_report.h"

#include <optional>
#include <string>

#include "batch/dry_run.h"
#include "cli/checked_sources.h"
#include "cli/exit_status.h"
#include "cli/shown_name.h"

namespace brindlewick {
namespace {

// What the output would replace, as the report says it.
std::string Replacing(const DryRunOutcome& outcome) {
  switch (outcome.replaces) {
    case ReplacedFile::Nothing:
      return "new";
    case ReplacedFile::OtherFile:
      return "replaces a file";
    case ReplacedFile::OwnSource:
      return "replaces its own source";
    case ReplacedFile::SourceAlreadyRead:
      return "replaces a source already read";
    case ReplacedFile::EarlierOutput:
      // Relies on earlier_source being set whenever an output replaces an earlier one.
      return "replaces the output of " + ShownName(*outcome.earlier_source);
  }
  // Reached only for a value outside the named cases.
  return {};
}

int ReportStandardInput(const BatchCommand& command, std::ostream& out, std::ostream& err) {
  // Standard input is not read: only the request is checked, and a refusal goes to err with status
  // 2.
  if (const std::optional<std::string> refusal = RequestRefusal(command.fields, 1, true)) {
    err << *refusal << '\n';
    return kExitRefused;
  }
  out << kStandardInputPath << " -> standard output\n";
  return kExitSuccess;
}

}  // namespace

int ReportDryRun(const BatchCommand& command, FileSystem& files, std::ostream& out,
                 std::ostream& err) {
  if (ReadsStandardInput(command)) return ReportStandardInput(command, out, err);
  const std::optional<CheckedSources> sources = CheckSources(command, err);
  if (!sources) return kExitRefused;
  DryRun dry_run(sources->files, files);
  std::size_t failing = 0;
  for (const std::filesystem::path& source : sources->files) {
    const DryRunOutcome outcome = dry_run.Process(source, command.output_folder, command.fields);
    if (outcome.failure) {
      out << ShownName(source) << ": " << *outcome.failure << '\n';
      ++failing;
    } else {
      out << ShownName(source) << " -> " << ShownName(outcome.output) << ": " << Replacing(outcome)
          << '\n';
    }
  }
  // For five sources with one failing, this prints "4 would be written, 1 would fail".
  out << "Dry run: " << sources->files.size() - failing << " would be written, " << failing
      << " would fail; nothing was written.\n";
  return failing == 0 && sources->skipped == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace brindlewick
