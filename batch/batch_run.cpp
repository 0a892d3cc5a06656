#include "batch/batch_run.h"

#include <optional>
#include <stdexcept>

#include "batch/output_name.h"
#include "engine/edit_error.h"
#include "engine/line_operations.h"

namespace brindlewick {
namespace {

// Edits one source into the output folder; the reason when it fails.
std::optional<std::string> ProcessFile(const std::filesystem::path& source,
                                       const std::filesystem::path& output_folder,
                                       const RequestFields& fields, FileSystem& files) {
  EditRequest request;
  try {
    request = MakeEditRequest(fields);
  } catch (const std::out_of_range& refused) {
    return refused.what();
  }
  try {
    EditFile(source, request, OutputPath(output_folder, source), files);
  } catch (const EditError& error) {
    return error.reason();
  }
  return std::nullopt;
}

}  // namespace

BatchResult RunBatch(std::span<const std::filesystem::path> sources,
                     const std::filesystem::path& output_folder, const RequestFields& fields,
                     BatchListener& listener, FileSystem& files) {
  BatchResult result;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    listener.FileStarting(i + 1, sources.size(), sources[i]);
    if (const std::optional<std::string> reason =
            ProcessFile(sources[i], output_folder, fields, files)) {
      listener.FileFailed(sources[i], *reason);
      ++result.failed;
    } else {
      ++result.written;
    }
  }
  return result;
}

}  // namespace brindlewick
