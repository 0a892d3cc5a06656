/*
 * Read replays kept bytes from replay_at_ first, then reads from the once-readable input, adding
 * to kept_ while keeping is on. StopKeeping and Rewind decide when the kept bytes are dropped.
 */
#include "cli/replayable_input.h"

#include <utility>

namespace brindlewick {

ReplayableInput::ReplayableInput(std::unique_ptr<InputFile> once, std::size_t memory_bytes)
    : once_(std::move(once)), kept_(memory_bytes) {}

std::size_t ReplayableInput::Read(std::span<char> buffer) {
  if (replay_at_ < kept_.size()) {
    const std::size_t count = kept_.ReadAt(replay_at_, buffer);
    replay_at_ += count;
    // Keeping was stopped while kept bytes were still unread, so they are dropped once the last of
    // them has been replayed.
    if (!keeping_ && replay_at_ == kept_.size()) StopKeeping();
    return count;
  }
  const std::size_t count = once_->Read(buffer);
  if (keeping_) {
    kept_.Append(buffer.first(count));
    replay_at_ += count;
  }
  return count;
}

void ReplayableInput::Rewind() {
  if (!keeping_) {
    once_->Rewind();
    kept_.Clear();
  }
  replay_at_ = 0;
}

void ReplayableInput::StopKeeping() {
  keeping_ = false;
  if (replay_at_ < kept_.size()) return;
  kept_.Clear();
  replay_at_ = 0;
}

}  // namespace brindlewick
