/*
 * Turns piece lengths into output offsets: each start is the previous start plus the previous
 * length, filled in order as lengths arrive. Write blocks until its piece's start is known, then
 * writes at that start plus its offset; Stop wakes all waiters so they throw.
 */
#include "engine/piece_order.h"

namespace brindlewick {

PieceOrder::PieceOrder(std::size_t pieces, OffsetWrites& output)
    : lengths_(pieces), starts_(pieces, 0), output_(output) {}

void PieceOrder::SetLength(std::size_t piece, std::uint64_t length) {
  {
    const std::lock_guard hold(lock_);
    lengths_[piece] = length;
    // Piece 0 starts at 0. Lengths 10 and 5 known give starts 0, 10, 15; a gap halts the walk.
    while (placed_pieces_ < starts_.size() && lengths_[placed_pieces_ - 1]) {
      starts_[placed_pieces_] = starts_[placed_pieces_ - 1] + *lengths_[placed_pieces_ - 1];
      ++placed_pieces_;
    }
  }
  placed_.notify_all();
}

void PieceOrder::Write(std::size_t piece, std::uint64_t at, std::span<const char> bytes) {
  std::uint64_t start = 0;
  {
    std::unique_lock hold(lock_);
    placed_.wait(hold, [&] { return stopped_ || placed_pieces_ > piece; });
    if (stopped_) throw PieceEditStopped{};
    start = starts_[piece];
  }
  // The write happens outside lock_, so slow output does not block SetLength or other waiters.
  const std::lock_guard hold(writing_);
  output_.WriteAt(start + at, bytes);
}

void PieceOrder::Stop() {
  {
    const std::lock_guard hold(lock_);
    stopped_ = true;
  }
  placed_.notify_all();
}

bool PieceOrder::stopped() const {
  const std::lock_guard hold(lock_);
  return stopped_;
}

}  // namespace brindlewick
