#ifndef BRINDLEWICK_APP_OFF_THREAD_EDITS_H_
#define BRINDLEWICK_APP_OFF_THREAD_EDITS_H_

#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "batch/batch_session.h"
#include "batch/request_check.h"
#include "engine/file_system.h"
#include "engine/read_progress.h"

namespace brindlewick {

// The files of one run of the window, each edited on a thread of the run's
// own while the window's thread goes on handling its events, so that a
// file of any size never freezes the window. Everything else of the run
// stays on the window's thread: only the engine's work moves. To be used
// from the window's thread only, one file at a time.
class OffThreadEdits {
 public:
  // sources: every source the run is to read, in order (see BatchSession).
  // files must outlive this object.
  OffThreadEdits(std::span<const std::filesystem::path> sources, FileSystem& files);
  ~OffThreadEdits();

  // Does what BatchSession::Process does, and returns once it is done.
  // Meanwhile the window's events are handled every few milliseconds, as
  // at a yield, and before each time, once the source is open, read_so_far
  // is told how far it has been read, on the window's thread.
  FileOutcome Process(const std::filesystem::path& source,
                      const std::filesystem::path& output_folder, const RequestFields& fields,
                      const NumberReader& read_number, const ReadListener& read_so_far);

 private:
  // Written by the edit's thread, read by the window's.
  std::atomic<std::uint64_t> bytes_read_ = 0;
  std::atomic<std::uint64_t> size_ = 0;
  ReadProgressFileSystem files_;
  BatchSession session_;
  QThreadPool thread_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_OFF_THREAD_EDITS_H_
