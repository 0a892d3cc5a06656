#ifndef BRINDLEWICK_ENGINE_BLOCK_PUMP_H_
#define BRINDLEWICK_ENGINE_BLOCK_PUMP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/line_transducer.h"

namespace brindlewick {

// How many bytes of text an edit reads at a time.
inline constexpr std::size_t kInputBlockBytes = std::size_t{1} << 17;

// Room for a number of units to read a file's blocks into, starting a
// cache line past a page boundary. The kernel copies the page cache's
// page-aligned data into it, and on x86 processors a copy between the same
// offsets of two pages is slower (loads wait for stores to the same offset
// of another page): mode 1 on 64 MiB took 45 ms of processor time with a
// page-aligned buffer, 33 ms with this one, its reads three times longer.
template <typename Unit>
class ReadBuffer {
 public:
  explicit ReadBuffer(std::size_t count)
      : storage_(std::make_unique_for_overwrite<char[]>(count * sizeof(Unit) + kPage + kCacheLine)),
        count_(count) {}

  Unit* get() const { return units_; }
  std::size_t size() const { return count_; }

 private:
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kCacheLine = 64;
  std::unique_ptr<char[]> storage_;
  std::size_t count_;
  Unit* units_ = reinterpret_cast<Unit*>(
      storage_.get() + (kPage - reinterpret_cast<std::uintptr_t>(storage_.get()) % kPage) +
      kCacheLine);
};

// The units an edit reads at a time: a block, and at least twice the
// characters it looks for.
template <typename Unit>
std::size_t BlockUnits(const UnitEdit<Unit>& edit) {
  return std::max(kInputBlockBytes / sizeof(Unit), 2 * edit.characters.size());
}

// Which part of a text an edit is fed: the whole, or a piece that begins
// and ends where lines do (see LineTransducer::FeedPieceEnd).
struct TextPart {
  bool begins_text = true;
  bool ends_text = true;
};

// Feeds the units that read(out, capacity) hands out, 0 at their end,
// through the edit into sink, block by block; units that the edit leaves
// over at the end of a block lead the next one. A part that ends the text
// ends with CR LF under LineBreakRule::CrLf. After every read,
// go_on(transducer, units, count) is shown the units just read and tells
// whether to go on; when it answers false, PumpBlocks stops at once and
// answers false.
template <typename Unit, typename Sink, typename Read, typename GoOn>
bool PumpBlocks(const UnitEdit<Unit>& edit, Sink& sink, ReadBuffer<Unit>& block, Read read,
                GoOn go_on, TextPart part = {}) {
  LineTransducer<Unit, Sink> transducer(edit, sink, part.begins_text);
  const std::size_t capacity = block.size();
  std::size_t held = 0;
  for (;;) {
    const std::size_t got = read(block.get() + held, capacity - held);
    if (!go_on(transducer, block.get() + held, got)) return false;
    const std::size_t available = held + got;
    if (got == 0) {
      if (part.ends_text) {
        transducer.Feed(block.get(), available, true);
      } else {
        transducer.FeedPieceEnd(block.get(), available);
      }
      break;
    }
    const std::size_t used = transducer.Feed(block.get(), available, false);
    held = available - used;
    std::memmove(block.get(), block.get() + used, held * sizeof(Unit));
  }
  static constexpr Unit kLineBreak[2] = {13, 10};
  if (part.ends_text && edit.line_breaks == LineBreakRule::CrLf) sink.Put(kLineBreak, 2);
  return true;
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_BLOCK_PUMP_H_
