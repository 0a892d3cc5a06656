#ifndef BRINDLEWICK_ENGINE_PIECE_ORDER_H_
#define BRINDLEWICK_ENGINE_PIECE_ORDER_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/file_system.h"

namespace brindlewick {

// Thrown by PieceOrder::Write once the edit has been stopped.
struct PieceEditStopped {};

// Puts the outputs of the pieces of one text in order in one output: the
// output of each piece goes right behind that of the one before. A piece
// may be written as soon as the length of every earlier piece is known, so
// each piece tells its length as soon as it is edited, before it is
// written. Safe to use from several threads at once; output must outlive
// this object.
class PieceOrder {
 public:
  PieceOrder(std::size_t pieces, OffsetWrites& output);

  // The output of piece is `length` bytes in all.
  void SetLength(std::size_t piece, std::uint64_t length);
  // Writes bytes at `at` bytes into the output of piece, once its place is
  // known: waits until then. Throws PieceEditStopped when the edit is
  // stopped meanwhile.
  void Write(std::size_t piece, std::uint64_t at, std::span<const char> bytes);
  // Stops the edit: every Write waiting or to come throws.
  void Stop();
  bool stopped() const;

 private:
  mutable std::mutex lock_;
  std::condition_variable placed_;
  std::vector<std::optional<std::uint64_t>> lengths_;  // guarded by lock_
  std::vector<std::uint64_t> starts_;                  // guarded by lock_
  std::size_t placed_pieces_ = 1;  // pieces whose start is known; guarded by lock_
  bool stopped_ = false;           // guarded by lock_
  std::mutex writing_;             // one write to the output at a time
  OffsetWrites& output_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_PIECE_ORDER_H_
