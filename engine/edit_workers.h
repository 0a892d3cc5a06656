#ifndef BRINDLEWICK_ENGINE_EDIT_WORKERS_H_
#define BRINDLEWICK_ENGINE_EDIT_WORKERS_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace brindlewick {

// How many threads may edit at once. The files that a run edits at once
// and the pieces of one large file share them: a thread that edits a file
// holds one (Slot), and the edit of a large file takes what is free
// besides for its pieces (TakeUpTo). Safe to use from several threads at
// once.
class EditWorkers {
 public:
  // count >= 1.
  explicit EditWorkers(std::size_t count);
  EditWorkers(const EditWorkers&) = delete;
  EditWorkers& operator=(const EditWorkers&) = delete;

  // One worker, held for as long as this object lives; waits until one is
  // free.
  class Slot {
   public:
    explicit Slot(EditWorkers& workers);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    EditWorkers& workers_;
  };

  // Takes up to wanted workers that are free now, without waiting, and
  // answers how many; Give returns them.
  std::size_t TakeUpTo(std::size_t wanted);
  void Give(std::size_t count);

 private:
  std::mutex lock_;
  std::condition_variable freed_;
  std::size_t free_;  // guarded by lock_
};

// As many workers as the machine has processors, for edits that are given
// no workers of their own.
EditWorkers& MachineWorkers();

// How the edit of one file may be shared among threads: a file of at
// least least_bytes, read from a file and written to one, is cut at line
// breaks into pieces of about piece_bytes, which the thread that edits the
// file and the workers it can take edit at once. The output is the same
// bytes whatever the pieces.
//
// The sizes are measured (brindlewick-bench, EditInPieces, mode 1 on two
// processors, the machine quiet): two threads took 1.44, 1.29, 1.08 and
// 1.02 times one thread's time on 1, 2, 4 and 8 MiB, and 0.86 and 0.85
// times on 16 and 64 MiB; on 64 MiB, pieces of 128 KiB to 4 MiB took
// 36.9, 28.0, 21.1, 19.8 and 29.1 ms.
struct EditSharing {
  // Where the workers come from; none: the calling thread alone edits.
  EditWorkers* workers = &MachineWorkers();
  std::uint64_t least_bytes = std::uint64_t{8} << 20;
  std::uint64_t piece_bytes = std::uint64_t{512} << 10;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_EDIT_WORKERS_H_
