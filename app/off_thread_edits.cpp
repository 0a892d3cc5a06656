/*
 * Runs each BatchSession::Process call on a one-thread QThreadPool, while the calling thread waits
 * on the result's future in 10 ms slices. The FileSystem is wrapped in a ReadProgressFileSystem
 * whose callback stores the bytes read and the size in two atomics. Between slices the waiting
 * loop reads those atomics, reports them through read_so_far and runs the event loop.
 */
#include "app/off_thread_edits.h"

#include <QCoreApplication>
#include <chrono>
#include <future>

namespace brindlewick {
namespace {

// How long the window's thread waits for the edit before it handles its
// events again: well under what a user notices.
constexpr std::chrono::milliseconds kEventsEvery(10);

}  // namespace

OffThreadEdits::OffThreadEdits(std::span<const std::filesystem::path> sources, FileSystem& files)
    : files_(files,
             [this](std::uint64_t bytes_read, std::uint64_t size) {
               // Relaxed order suffices because the two counters publish no other data. A reader
               // may briefly see a new size beside an old count.
               bytes_read_.store(bytes_read, std::memory_order_relaxed);
               size_.store(size, std::memory_order_relaxed);
             }),
      session_(sources, files_) {
  // A single thread means two edits never run at once.
  thread_.setMaxThreadCount(1);
}

// Waits so that no task still using session_ or files_ runs after they are destroyed.
OffThreadEdits::~OffThreadEdits() { thread_.waitForDone(); }

FileOutcome OffThreadEdits::Process(const std::filesystem::path& source,
                                    const std::filesystem::path& output_folder,
                                    const RequestFields& fields, const NumberReader& read_number,
                                    const ReadListener& read_so_far) {
  // The counters are reset so the last file's size is not reported for this one. A size of 0 means
  // the source is not open yet, so no progress is reported.
  bytes_read_ = 0;
  size_ = 0;
  std::packaged_task<FileOutcome()> edit(
      [&] { return session_.Process(source, output_folder, fields, read_number); });
  std::future<FileOutcome> outcome = edit.get_future();
  thread_.start([&edit] { edit(); });
  while (outcome.wait_for(kEventsEvery) != std::future_status::ready) {
    const std::uint64_t size = size_.load(std::memory_order_relaxed);
    if (size > 0) read_so_far(bytes_read_.load(std::memory_order_relaxed), size);
    QCoreApplication::processEvents();
  }
  // get() returns the outcome, or rethrows what session_.Process threw, on this thread.
  return outcome.get();
}

}  // namespace brindlewick
