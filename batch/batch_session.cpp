#include "batch/batch_session.h"

#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/line_operations.h"

namespace brindlewick {

BatchSession::BatchSession(std::span<const std::filesystem::path> sources, FileSystem& files)
    : files_(files), ledger_(sources) {}

FileOutcome BatchSession::Process(const std::filesystem::path& source,
                                  const std::filesystem::path& output_folder,
                                  const RequestFields& fields, const NumberReader& read_number) {
  const std::filesystem::path output = OutputPath(output_folder, source);
  const SourceLedger::Turn turn = ledger_.Take(source, output);
  FileOutcome outcome;
  outcome.failure = turn.refusal;
  if (outcome.failure) return outcome;
  try {
    EditFile(source, MakeEditRequest(fields, read_number), output, files_);
  } catch (const std::out_of_range& refused) {
    outcome.failure = refused.what();
    return outcome;
  } catch (const EditError& error) {
    outcome.failure = error.reason();
    return outcome;
  }
  outcome.replaced_output_of = ledger_.Written(turn, source);
  return outcome;
}

}  // namespace brindlewick
