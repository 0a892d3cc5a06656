#ifndef BRINDLEWICK_BATCH_BATCH_RUN_H_
#define BRINDLEWICK_BATCH_BATCH_RUN_H_

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "batch/request_check.h"
#include "engine/file_system.h"

namespace brindlewick {

// What a run tells its caller as it goes.
class BatchListener {
 public:
  virtual ~BatchListener() = default;
  // File number index (1-based) of count is about to be processed.
  virtual void FileStarting(std::size_t index, std::size_t count,
                            const std::filesystem::path& source) = 0;
  // That file failed for the given reason; the run goes on with the next.
  virtual void FileFailed(const std::filesystem::path& source, const std::string& reason) = 0;
  // That file's output replaced the output of an earlier source of the run.
  virtual void OutputReplaced(const std::filesystem::path& source,
                              const std::filesystem::path& earlier_source) = 0;
  // Asked on the calling thread before each file is begun; true stops the
  // run there: no later file is begun, and the files already begun are
  // finished and reported before the run returns. A run of one file at a
  // time asks just before it announces the file; a run of several files
  // at once asks when it plans the file, which may be before earlier files
  // are announced. The default never stops.
  virtual bool StopRequested() { return false; }
};

struct BatchResult {
  std::size_t written = 0;
  std::size_t failed = 0;
  // The listener stopped the run before its last file; written and failed
  // then count the files that were done.
  bool stopped = false;
};

// Processes every source, in order, into OutputPath(output_folder, source)
// with the request the fields make, as one BatchSession. The fields must
// have passed CheckRequest. A failing file is reported and leaves no output.
// With jobs above 1, up to that many files are edited at once, on threads
// of their own (files must allow it), but never more than there are files
// nor more than a few dozen, and the threads that the files leave free
// share the edit of a large file (see EditSharing); the outputs, and the listener's
// calls, on the calling thread and in their order, are those of the run of
// one file at a time, except that a file is announced when it is done
// rather than when it starts. The listener may stop the run between files
// (see StopRequested).
BatchResult RunBatch(std::span<const std::filesystem::path> sources,
                     const std::filesystem::path& output_folder, const RequestFields& fields,
                     BatchListener& listener, FileSystem& files, std::size_t jobs = 1);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_BATCH_RUN_H_
