#include "batch/batch_run.h"

#include <algorithm>

#include "batch/batch_session.h"
#include "batch/parallel_edits.h"

namespace brindlewick {
namespace {

// The most files edited at once, whatever a caller asks: each holds a
// thread and the buffers of an edit, and more than this gain nothing even
// where every file waits on a network.
constexpr std::size_t kMostJobs = 64;

// How many files a run with several workers plans ahead of the oldest one
// not yet reported, for each worker.
constexpr std::size_t kFilesAheadPerWorker = 4;

// Tells the listener what became of a source, and counts it.
void Report(const std::filesystem::path& source, const FileOutcome& outcome,
            BatchListener& listener, BatchResult& result) {
  if (outcome.failure) {
    listener.FileFailed(source, *outcome.failure);
    ++result.failed;
    return;
  }
  if (outcome.replaced_output_of) listener.OutputReplaced(source, *outcome.replaced_output_of);
  ++result.written;
}

// The run with jobs files edited at once. A file is taken once no file
// under way shares a file with it, and reported when it and every earlier
// file are done, so that the listener hears what a run of one file at a
// time would tell.
BatchResult RunInParallel(BatchSession& session, std::span<const std::filesystem::path> sources,
                          const std::filesystem::path& output_folder, const RequestFields& fields,
                          BatchListener& listener, std::size_t jobs) {
  // The calling thread edits too, while it waits.
  ParallelEdits edits(session, fields, jobs - 1);
  BatchResult result;
  std::size_t reported = 0;
  const auto report_oldest = [&] {
    auto [file, failure] = edits.TakeOldest();
    listener.FileStarting(++reported, sources.size(), file.source);
    Report(file.source, session.Finish(file, std::move(failure)), listener, result);
  };
  for (const std::filesystem::path& source : sources) {
    if (listener.StopRequested()) {
      result.stopped = true;
      break;
    }
    PlannedFile file = session.Plan(source, output_folder);
    while (edits.size() > 0 &&
           (edits.SharesAFileWith(file) || edits.size() >= jobs * kFilesAheadPerWorker)) {
      report_oldest();
    }
    std::optional<std::string> refusal = session.Admit(file);
    edits.Add(std::move(file), std::move(refusal));
  }
  while (edits.size() > 0) report_oldest();
  return result;
}

}  // namespace

BatchResult RunBatch(std::span<const std::filesystem::path> sources,
                     const std::filesystem::path& output_folder, const RequestFields& fields,
                     BatchListener& listener, FileSystem& files, std::size_t jobs) {
  // A file's pieces may take the workers that the files leave free.
  EditWorkers workers(std::clamp<std::size_t>(jobs, 1, kMostJobs));
  BatchSession session(sources, files, workers);
  jobs = std::min({jobs, sources.size(), kMostJobs});
  if (jobs > 1) return RunInParallel(session, sources, output_folder, fields, listener, jobs);
  BatchResult result;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (listener.StopRequested()) {
      result.stopped = true;
      break;
    }
    listener.FileStarting(i + 1, sources.size(), sources[i]);
    Report(sources[i], session.Process(sources[i], output_folder, fields), listener, result);
  }
  return result;
}

}  // namespace brindlewick
