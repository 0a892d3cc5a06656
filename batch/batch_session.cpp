/*
 * Runs each source of a batch through four steps: Plan, Admit, Edit and Finish. Plan derives the
 * output path and has the ledger name the turn. Admit records the source as read and returns any
 * refusal. Edit runs the engine and returns its out_of_range or EditError message as a reason.
 * Finish reports to the ledger only when nothing failed. Process chains the steps for one file.
 */
#include "batch/batch_session.h"

#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/line_operations.h"

namespace brindlewick {

BatchSession::BatchSession(std::span<const std::filesystem::path> sources, FileSystem& files,
                           EditWorkers& workers)
    : files_(files), workers_(workers), ledger_(sources) {}

bool PlannedFile::SharesAFileWith(const PlannedFile& other) const {
  // Two files with the same source but different outputs do not count as sharing.
  return turn.output == other.turn.output || turn.output == other.turn.source ||
         turn.source == other.turn.output;
}

PlannedFile BatchSession::Plan(const std::filesystem::path& source,
                               const std::filesystem::path& output_folder) {
  const std::filesystem::path output = OutputPath(output_folder, source);
  return {source, output, ledger_.Name(source, output)};
}

std::optional<std::string> BatchSession::Admit(PlannedFile& file) {
  // The refusal is read from file.turn after the ledger has taken it, which is why file is not
  // const.
  ledger_.Admit(file.turn, file.output);
  return file.turn.refusal;
}

std::optional<std::string> BatchSession::Edit(const PlannedFile& file, const RequestFields& fields,
                                              const NumberReader& read_number) const {
  try {
    EditFile(file.source, MakeEditRequest(fields, read_number), file.output, files_,
             {.workers = &workers_});
  } catch (const std::out_of_range& refused) {
    // Only these two exception types become a reason; any other exception propagates to the
    // caller.
    return refused.what();
  } catch (const EditError& error) {
    return error.reason();
  }
  return std::nullopt;
}

FileOutcome BatchSession::Finish(const PlannedFile& file, std::optional<std::string> failure) {
  FileOutcome outcome;
  outcome.failure = std::move(failure);
  // A refused or failed file is never reported as written, so the ledger never counts an output
  // that does not exist.
  if (!outcome.failure) outcome.replaced_output_of = ledger_.Written(file.turn, file.source);
  return outcome;
}

FileOutcome BatchSession::Process(const std::filesystem::path& source,
                                  const std::filesystem::path& output_folder,
                                  const RequestFields& fields, const NumberReader& read_number) {
  PlannedFile file = Plan(source, output_folder);
  std::optional<std::string> refusal = Admit(file);
  // The conditional evaluates only one branch, so a refused file is never edited.
  return Finish(file, refusal ? std::move(refusal) : Edit(file, fields, read_number));
}

}  // namespace brindlewick
