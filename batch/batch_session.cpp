#include "batch/batch_session.h"

#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/line_operations.h"
#include "engine/utf8_path.h"

namespace brindlewick {

BatchSession::BatchSession(std::span<const std::filesystem::path> sources, FileSystem& files)
    : files_(files) {
  for (const std::filesystem::path& source : sources) ++unread_[identity_.Of(source).native()];
}

std::optional<std::string> BatchSession::Refusal(const Key& source, const Key& output,
                                                 const std::filesystem::path& output_path) const {
  if (const auto earlier = written_.find(source); earlier != written_.end()) {
    return "not edited again: this run already replaced the file with the output of " +
           Utf8OfPath(earlier->second);
  }
  if (output != source) {
    if (const auto unread = unread_.find(output); unread != unread_.end() && unread->second > 0) {
      return "skipped: its output " + Utf8OfPath(output_path) +
             " would replace a source that this run has yet to read";
    }
  }
  return std::nullopt;
}

FileOutcome BatchSession::Process(const std::filesystem::path& source,
                                  const std::filesystem::path& output_folder,
                                  const RequestFields& fields, const NumberReader& read_number) {
  const Key source_key = identity_.Of(source).native();
  if (const auto unread = unread_.find(source_key); unread != unread_.end() && unread->second > 0) {
    --unread->second;
  }
  const std::filesystem::path output = OutputPath(output_folder, source);
  const Key output_key = identity_.Of(output).native();
  FileOutcome outcome;
  outcome.failure = Refusal(source_key, output_key, output);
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
  const auto [earlier, first] = written_.try_emplace(output_key, source);
  if (!first) {
    if (identity_.Of(earlier->second).native() != source_key) {
      outcome.replaced_output_of = earlier->second;
    }
    earlier->second = source;
  }
  return outcome;
}

}  // namespace brindlewick
