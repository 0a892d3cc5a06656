#include "batch/batch_session.h"

#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/line_operations.h"

namespace brindlewick {

BatchSession::BatchSession(std::span<const std::filesystem::path> sources, FileSystem& files)
    : files_(files) {
  for (const std::filesystem::path& source : sources) ++unread_[identity_.Of(source).native()];
}

bool PlannedFile::SharesAFileWith(const PlannedFile& other) const {
  return output_key == other.output_key || output_key == other.source_key ||
         source_key == other.output_key;
}

std::optional<std::string> BatchSession::Refusal(const PlannedFile& file) const {
  if (const auto earlier = written_.find(file.source_key); earlier != written_.end()) {
    return "not edited again: this run already replaced the file with the output of " +
           earlier->second.string();
  }
  if (file.output_key != file.source_key) {
    if (const auto unread = unread_.find(file.output_key);
        unread != unread_.end() && unread->second > 0) {
      return "skipped: its output " + file.output.string() +
             " would replace a source that this run has yet to read";
    }
  }
  return std::nullopt;
}

PlannedFile BatchSession::Plan(const std::filesystem::path& source,
                               const std::filesystem::path& output_folder) {
  PlannedFile file{source, OutputPath(output_folder, source), identity_.Of(source).native(), {}};
  if (const auto unread = unread_.find(file.source_key);
      unread != unread_.end() && unread->second > 0) {
    --unread->second;
  }
  file.output_key = identity_.Of(file.output).native();
  return file;
}

std::optional<std::string> BatchSession::Edit(const PlannedFile& file, const RequestFields& fields,
                                              const NumberReader& read_number) const {
  try {
    EditFile(file.source, MakeEditRequest(fields, read_number), file.output, files_);
  } catch (const std::out_of_range& refused) {
    return refused.what();
  } catch (const EditError& error) {
    return error.reason();
  }
  return std::nullopt;
}

FileOutcome BatchSession::Finish(const PlannedFile& file, std::optional<std::string> failure) {
  FileOutcome outcome;
  outcome.failure = std::move(failure);
  if (outcome.failure) return outcome;
  const auto [earlier, first] = written_.try_emplace(file.output_key, file.source);
  if (!first) {
    if (identity_.Of(earlier->second).native() != file.source_key) {
      outcome.replaced_output_of = earlier->second;
    }
    earlier->second = file.source;
  }
  return outcome;
}

FileOutcome BatchSession::Process(const std::filesystem::path& source,
                                  const std::filesystem::path& output_folder,
                                  const RequestFields& fields, const NumberReader& read_number) {
  const PlannedFile file = Plan(source, output_folder);
  std::optional<std::string> refusal = Refusal(file);
  return Finish(file, refusal ? std::move(refusal) : Edit(file, fields, read_number));
}

}  // namespace brindlewick
