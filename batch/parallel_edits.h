#ifndef BRINDLEWICK_BATCH_PARALLEL_EDITS_H_
#define BRINDLEWICK_BATCH_PARALLEL_EDITS_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch_session.h"

namespace brindlewick {

// Edits planned files of a session on worker threads, and on the caller's
// thread while it waits for one, and hands them back in the order they were
// added, each with the reason it failed. All calls come from one thread;
// session and fields must outlive this object.
class ParallelEdits {
 public:
  ParallelEdits(const BatchSession& session, const RequestFields& fields, std::size_t workers);
  // Waits for the edits under way; those not begun are dropped.
  ~ParallelEdits();
  ParallelEdits(const ParallelEdits&) = delete;
  ParallelEdits& operator=(const ParallelEdits&) = delete;

  // Adds a file: a refused one is handed back with its refusal, any other
  // is edited.
  void Add(PlannedFile file, std::optional<std::string> refusal);
  // How many files were added and not yet taken back.
  std::size_t size() const;
  // True when a file added and not yet taken back shares a file with file.
  bool SharesAFileWith(const PlannedFile& file) const;
  // Waits for the oldest file added and not yet taken back, and hands it
  // back with the reason it failed. An exception of its edit other than a
  // failure of the file is thrown here.
  std::pair<PlannedFile, std::optional<std::string>> TakeOldest();

 private:
  struct Entry {
    PlannedFile file;
    std::optional<std::string> failure;
    std::exception_ptr error;
    bool done = false;
  };

  // Takes the first waiting entry and edits it, lock_ held by hold but
  // released meanwhile.
  void EditNext(std::unique_lock<std::mutex>& hold);
  // A worker's loop.
  void Work();

  const BatchSession& session_;
  const RequestFields& fields_;
  mutable std::mutex lock_;
  std::condition_variable work_added_;
  std::condition_variable work_done_;
  // Oldest first. Entries are added and taken by the caller's thread only;
  // their results are written under lock_.
  std::deque<Entry> entries_;
  std::deque<Entry*> waiting_;  // entries no worker has begun; guarded by lock_
  bool stopping_ = false;       // guarded by lock_
  std::vector<std::thread> workers_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_PARALLEL_EDITS_H_
