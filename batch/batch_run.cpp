#include "batch/batch_run.h"

#include "batch/batch_session.h"

namespace brindlewick {

BatchResult RunBatch(std::span<const std::filesystem::path> sources,
                     const std::filesystem::path& output_folder, const RequestFields& fields,
                     BatchListener& listener, FileSystem& files) {
  BatchSession session(sources, files);
  BatchResult result;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    listener.FileStarting(i + 1, sources.size(), sources[i]);
    const FileOutcome outcome = session.Process(sources[i], output_folder, fields);
    if (outcome.failure) {
      listener.FileFailed(sources[i], *outcome.failure);
      ++result.failed;
      continue;
    }
    if (outcome.replaced_output_of) listener.OutputReplaced(sources[i], *outcome.replaced_output_of);
    ++result.written;
  }
  return result;
}

}  // namespace brindlewick
