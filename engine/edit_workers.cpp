/*
 * Counts the free workers under lock_. A Slot waits on freed_ until a worker is free and gives it
 * back when destroyed; TakeUpTo takes without waiting, and Give returns any number and wakes
 * waiters.
 */
#include "engine/edit_workers.h"

#include <algorithm>
#include <thread>

namespace brindlewick {

EditWorkers::EditWorkers(std::size_t count) : free_(count) {}

EditWorkers::Slot::Slot(EditWorkers& workers) : workers_(workers) {
  std::unique_lock hold(workers_.lock_);
  // The predicate is checked again after every wakeup, spurious ones included.
  workers_.freed_.wait(hold, [this] { return workers_.free_ > 0; });
  --workers_.free_;
}

EditWorkers::Slot::~Slot() { workers_.Give(1); }

std::size_t EditWorkers::TakeUpTo(std::size_t wanted) {
  const std::lock_guard hold(lock_);
  const std::size_t taken = std::min(wanted, free_);
  free_ -= taken;
  return taken;
}

void EditWorkers::Give(std::size_t count) {
  if (count == 0) return;
  {
    const std::lock_guard hold(lock_);
    free_ += count;
  }
  // Wakes every waiter, since one Give may free several workers.
  freed_.notify_all();
}

EditWorkers& MachineWorkers() {
  // Built on the first call and never destroyed. hardware_concurrency may answer 0, hence the
  // minimum of 1.
  static EditWorkers& workers = *new EditWorkers(std::max(1u, std::thread::hardware_concurrency()));
  return workers;
}

}  // namespace brindlewick
