/*
 * Runs BatchSession::Edit on planned files across worker threads and the caller's thread, handing
 * results back in the order files were added. entries_ holds every added file, oldest first, and
 * waiting_ points into it at the entries not yet begun; both are guarded by lock_. Workers and
 * TakeOldest pull work through EditNext, which drops the lock during the edit and marks the entry
 * done. Files finished early wait at their place until every older one is taken.
 */
#include "batch/parallel_edits.h"

#include <algorithm>
#include <system_error>

namespace brindlewick {

ParallelEdits::ParallelEdits(const BatchSession& session, const RequestFields& fields,
                             std::size_t workers)
    : session_(session), fields_(fields) {
  try {
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back(&ParallelEdits::Work, this);
  } catch (const std::system_error&) {
    // No more threads to be had: the caller's thread and those started edit.
  }
}

ParallelEdits::~ParallelEdits() {
  {
    const std::lock_guard hold(lock_);
    stopping_ = true;
    // With waiting_ emptied, each worker returns from Work once its current edit ends.
    waiting_.clear();
  }
  work_added_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ParallelEdits::Add(PlannedFile file, std::optional<std::string> refusal) {
  const std::lock_guard hold(lock_);
  const bool refused = refusal.has_value();
  entries_.push_back({std::move(file), std::move(refusal), nullptr, refused});
  if (refused) return;
  // Pointers to deque elements survive push_back and pop_front, and an entry is popped only once
  // done, so this pointer stays valid while it waits.
  waiting_.push_back(&entries_.back());
  work_added_.notify_one();
}

std::size_t ParallelEdits::size() const {
  const std::lock_guard hold(lock_);
  return entries_.size();
}

bool ParallelEdits::SharesAFileWith(const PlannedFile& file) const {
  const std::lock_guard hold(lock_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&file](const Entry& entry) { return entry.file.SharesAFileWith(file); });
}

std::pair<PlannedFile, std::optional<std::string>> ParallelEdits::TakeOldest() {
  std::unique_lock hold(lock_);
  // Rather than wait idle, the caller's thread edits files itself.
  while (!entries_.front().done && !waiting_.empty()) EditNext(hold);
  work_done_.wait(hold, [this] { return entries_.front().done; });
  Entry oldest = std::move(entries_.front());
  entries_.pop_front();
  hold.unlock();
  if (oldest.error) std::rethrow_exception(oldest.error);
  return {std::move(oldest.file), std::move(oldest.failure)};
}

void ParallelEdits::EditNext(std::unique_lock<std::mutex>& hold) {
  Entry& entry = *waiting_.front();
  waiting_.pop_front();
  // The lock is released during the edit so other threads can take and finish other entries
  // meanwhile.
  hold.unlock();
  std::optional<std::string> failure;
  std::exception_ptr error;
  try {
    failure = session_.Edit(entry.file, fields_);
  } catch (...) {
    error = std::current_exception();
  }
  hold.lock();
  entry.failure = std::move(failure);
  entry.error = error;
  entry.done = true;
  work_done_.notify_one();
}

void ParallelEdits::Work() {
  std::unique_lock hold(lock_);
  for (;;) {
    work_added_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
    // Empty here means stopping_ was set, since the wait ends only on that or on waiting work.
    if (waiting_.empty()) return;
    EditNext(hold);
  }
}

}  // namespace brindlewick
