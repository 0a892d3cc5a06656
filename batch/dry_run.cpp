#include "batch/dry_run.h"

#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/source_reader.h"
#include "engine/unit_edit.h"

namespace brindlewick {

DryRun::DryRun(std::span<const std::filesystem::path> sources, FileSystem& files)
    : files_(files), ledger_(sources) {}

// The failures that show before anything is written, in the order an edit
// meets them: the request's position, the source, the output, the rest of
// the request.
std::optional<std::string> DryRun::KnownFailure(const std::filesystem::path& source,
                                                const OutputCheck& output,
                                                const RequestFields& fields,
                                                const NumberReader& read_number) {
  try {
    const EditRequest request = MakeEditRequest(fields, read_number);
    SourceReader reader(files_, source, request.Encoding);
    if (output.refusal) return output.refusal;
    // The request in the source's encoding, as far as its first block
    // tells it: what that encoding cannot hold fails.
    if (IsUtf16(reader.encoding())) {
      static_cast<void>(WideUnitEdit(request));
    } else {
      static_cast<void>(NarrowUnitEdit(request, reader.encoding()));
    }
  } catch (const std::out_of_range& refused) {
    return refused.what();
  } catch (const std::invalid_argument& refused) {
    return refused.what();
  } catch (const EditError& error) {
    return error.reason();
  }
  return std::nullopt;
}

DryRunOutcome DryRun::Process(const std::filesystem::path& source,
                              const std::filesystem::path& output_folder,
                              const RequestFields& fields, const NumberReader& read_number) {
  DryRunOutcome outcome;
  outcome.output = OutputPath(output_folder, source);
  const SourceLedger::Turn turn = ledger_.Admit(source, outcome.output);
  if (turn.refusal) {
    outcome.failure = turn.refusal;
    return outcome;
  }
  const OutputCheck check = files_.CheckOutput(outcome.output);
  outcome.failure = KnownFailure(source, check, fields, read_number);
  if (outcome.failure) return outcome;
  if ((outcome.earlier_source = ledger_.EarlierWriter(turn))) {
    outcome.replaces = ReplacedFile::EarlierOutput;
  } else if (check.replaces_a_file) {
    outcome.replaces = turn.output == turn.source      ? ReplacedFile::OwnSource
                       : ledger_.OutputIsASource(turn) ? ReplacedFile::SourceAlreadyRead
                                                       : ReplacedFile::OtherFile;
  }
  ledger_.Written(turn, source);
  return outcome;
}

}  // namespace brindlewick
