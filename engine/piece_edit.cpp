#include "engine/piece_edit.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/block_pump.h"
#include "engine/output_sinks.h"
#include "engine/piece_order.h"
#include "engine/unit_edit.h"
#include "engine/unit_search.h"
#include "engine/utf8.h"

namespace brindlewick {
namespace {

constexpr std::uint64_t kLineFeed = 10;
// How far the search for the place where a piece begins first looks.
constexpr std::size_t kFirstLookUnits = 512;

// What the bytes of a narrow text show of its encoding.
struct EncodingFacts {
  bool invalid = false;    // a byte begins no valid UTF-8 character
  bool multibyte = false;  // a character of several bytes came

  void Add(const EncodingFacts& other) {
    invalid = invalid || other.invalid;
    multibyte = multibyte || other.multibyte;
  }
};

// The encoding of a text that its first block told `first` (ASCII or
// UTF-8, by its bytes), once its bytes showed the facts.
TextEncoding Told(TextEncoding first, const EncodingFacts& facts) {
  if (facts.invalid) return TextEncoding::Ansi;
  if (facts.multibyte) return TextEncoding::Utf8;
  return first;
}

// Thrown by a piece whose bytes show an encoding under which the output
// so far would differ.
struct EncodingDisproved {
  EncodingFacts facts;
};

// Where the nominal pieces of a text begin: every `step` units from its
// first; each real piece begins at the first cut from there.
struct PieceGrid {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::uint64_t step = 1;
  std::size_t count = 1;

  std::uint64_t Nominal(std::size_t piece) const { return begin + piece * step; }
  std::uint64_t NominalEnd(std::size_t piece) const {
    return piece + 1 < count ? Nominal(piece + 1) : end;
  }
};

// Finds the places where a piece may begin: right after an LF, where no
// match of pattern begins before the place and ends after it. Cutting
// there leaves every line break, character and match whole, and the
// matches found left to right from there are those found from the
// text's start.
template <typename Unit>
class CutFinder {
 public:
  CutFinder(const SourceReader& source, std::basic_string_view<Unit> pattern,
            ReadBuffer<Unit>& buffer)
      : source_(source), pattern_(pattern), buffer_(buffer) {}

  // The first such place in [from, limit), or limit; from > the text's
  // first unit.
  std::uint64_t First(std::uint64_t from, std::uint64_t limit) const {
    const std::size_t m = pattern_.size();
    const std::size_t before = std::max<std::size_t>(1, m > 0 ? m - 1 : 0);
    const std::size_t after = m > 0 ? m - 1 : 0;
    const std::size_t most = buffer_.size() - before - after;
    Unit* const units = buffer_.get();
    // A line break is most often near: the first look reads little, and
    // each one after it twice as much.
    std::size_t step = std::min<std::size_t>(most, kFirstLookUnits);
    for (std::uint64_t at = from; at < limit; at += step, step = std::min(most, 2 * step)) {
      const std::uint64_t window = std::max(source_.text_begin() + before, at) - before;
      const std::uint64_t stop = std::min<std::uint64_t>(limit, at + step);
      const std::uint64_t window_end = std::min(source_.text_end(), stop + after);
      source_.ReadAt(window, units, static_cast<std::size_t>(window_end - window));
      const Unit* const first = units + (at - 1 - window);
      const Unit* const last = units + (stop - 1 - window);
      for (const Unit* lf = std::find(first, last, Unit{kLineFeed}); lf != last;
           lf = std::find(lf + 1, last, Unit{kLineFeed})) {
        const std::uint64_t cut = window + static_cast<std::uint64_t>(lf - units) + 1;
        if (!MatchCrosses(cut, window, window_end)) return cut;
      }
    }
    return limit;
  }

 private:
  // Whether a match begins before cut and ends after it, the units
  // [window, window_end) being in the buffer.
  bool MatchCrosses(std::uint64_t cut, std::uint64_t window, std::uint64_t window_end) const {
    const std::size_t m = pattern_.size();
    if (m < 2) return false;
    for (std::uint64_t start = std::max(window + (m - 1), cut) - (m - 1); start < cut; ++start) {
      if (start + m <= window_end &&
          std::equal(pattern_.begin(), pattern_.end(), buffer_.get() + (start - window))) {
        return true;
      }
    }
    return false;
  }

  const SourceReader& source_;
  std::basic_string_view<Unit> pattern_;
  ReadBuffer<Unit>& buffer_;
};

// The units a sink of type Sink writes bytes for: ANSI or UTF-16 for
// 16-bit text, the bytes themselves for narrow text.
template <typename Sink>
class SinkOver {
 public:
  explicit SinkOver(ByteWriter& writer) : sink_(writer) {}
  Sink& get() { return sink_; }

 private:
  Sink sink_;
};

template <>
class SinkOver<ByteWriter> {
 public:
  explicit SinkOver(ByteWriter& writer) : sink_(writer) {}
  ByteWriter& get() { return sink_; }

 private:
  ByteWriter& sink_;
};

// What stopped a pass early, from the first piece that stopped it.
enum class PassEnd { kDone, kNeedsWideOutput, kEncodingDisproved, kFailed };

// One edit of every piece with one request in units and one sink, on the
// calling thread and helper threads.
template <typename Unit, typename Sink>
class PiecePass {
 public:
  // checking: follow the bytes of a narrow text, first told to be of the
  // encoding `assumed`, for what they show of its encoding. prefix: the
  // bytes the output begins with (a byte-order mark).
  PiecePass(const SourceReader& source, const EditRequest& request, const UnitEdit<Unit>& edit,
            OffsetWrites& output, const PieceGrid& grid, bool checking, TextEncoding assumed,
            std::string_view prefix)
      : source_(source),
        request_(request),
        edit_(edit),
        grid_(grid),
        checking_(checking),
        assumed_(assumed),
        prefix_(prefix),
        order_(grid.count, output) {}

  void Run(std::size_t helpers) {
    std::vector<std::thread> threads;
    try {
      for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // The system gives no more threads: the pieces wait for those there are.
    }
    Work();
    for (std::thread& thread : threads) thread.join();
    if (end_ == PassEnd::kFailed) std::rethrow_exception(failure_);
    // No thread had the memory to edit with.
    if (end_ == PassEnd::kDone && edited_pieces_ < grid_.count) throw std::bad_alloc();
  }

  PassEnd end() const { return end_; }
  // What the bytes of the pieces edited showed.
  const EncodingFacts& facts() const { return facts_; }
  // Whether AtPosition counted bytes above 127 as bytes, and as UTF-8.
  bool counted_bytes() const { return counted_bytes_; }
  bool counted_utf8() const { return counted_utf8_; }

 private:
  // What one thread edits with; made once, used for piece after piece.
  struct Worker {
    explicit Worker(PiecePass& pass)
        : block(BlockUnits(pass.edit_)), writer([this, &pass](std::span<const char> bytes) {
            pass.order_.Write(piece, written, bytes);
            written += bytes.size();
          }) {}

    ReadBuffer<Unit> block;
    std::size_t piece = 0;
    std::uint64_t written = 0;  // of the piece's output
    ByteWriter writer;
  };

  void Work() {
    std::optional<Worker> worker;
    try {
      worker.emplace(*this);
    } catch (const std::bad_alloc&) {
      return;  // the other threads edit the pieces
    }
    for (;;) {
      const std::size_t piece = next_piece_.fetch_add(1);
      if (piece >= grid_.count || order_.stopped()) return;
      try {
        EditPiece(piece, *worker);
        ++edited_pieces_;
      } catch (const PieceEditStopped&) {
        return;
      } catch (const NeedsWideOutput&) {
        return Stop(piece, PassEnd::kNeedsWideOutput, nullptr);
      } catch (const EncodingDisproved& disproved) {
        AddFacts(disproved.facts, false, false);
        return Stop(piece, PassEnd::kEncodingDisproved, nullptr);
      } catch (...) {
        return Stop(piece, PassEnd::kFailed, std::current_exception());
      }
    }
  }

  // Ends the pass, for the reason of the earliest piece that ends it.
  void Stop(std::size_t piece, PassEnd end, std::exception_ptr failure) {
    {
      const std::lock_guard hold(lock_);
      if (end_ == PassEnd::kDone || piece < ending_piece_) {
        end_ = end;
        ending_piece_ = piece;
        failure_ = std::move(failure);
      }
    }
    order_.Stop();
  }

  void AddFacts(const EncodingFacts& facts, bool counted_bytes, bool counted_utf8) {
    const std::lock_guard hold(lock_);
    facts_.Add(facts);
    counted_bytes_ = counted_bytes_ || counted_bytes;
    counted_utf8_ = counted_utf8_ || counted_utf8;
  }

  void EditPiece(std::size_t piece, Worker& worker) {
    const CutFinder<Unit> cuts(source_, edit_.characters, worker.block);
    const bool first = piece == 0;
    const std::uint64_t begin =
        first ? grid_.begin : cuts.First(grid_.Nominal(piece), grid_.NominalEnd(piece));
    if (!first && begin == grid_.NominalEnd(piece)) {
      order_.SetLength(piece, 0);  // no line begins in it
      return;
    }
    const std::uint64_t end =
        piece + 1 < grid_.count ? cuts.First(grid_.Nominal(piece + 1), grid_.end) : grid_.end;
    const TextPart part{first, end == grid_.end};

    worker.piece = piece;
    worker.written = 0;
    worker.writer.Discard();
    SinkOver<Sink> sink(worker.writer);
    if (first) worker.writer.Put(prefix_.data(), prefix_.size());

    std::uint64_t at = begin;
    const auto read = [&](Unit* out, std::size_t capacity) {
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, end - at));
      source_.ReadAt(at, out, count);
      at += count;
      return count;
    };
    Utf8Scan scan;
    TextEncoding told = assumed_;
    CharacterRule counting = edit_.counting;
    bool counted_bytes = false;
    bool counted_utf8 = false;
    const auto go_on = [&](auto& transducer, const Unit* units, std::size_t count) {
      if (order_.stopped()) throw PieceEditStopped{};
      if constexpr (std::is_same_v<Unit, char>) {
        if (!checking_) return true;
        scan.Feed(units, count);
        if (count == 0 && part.ends_text) scan.Finish();
        const EncodingFacts facts{scan.invalid(), scan.multibyte()};
        const TextEncoding found = Told(assumed_, facts);
        if (found != told) {
          const std::optional<CharacterRule> revised =
              CountingAfterRevision(request_, edit_, counting, found);
          if (!revised) throw EncodingDisproved{facts};
          transducer.CountAs(*revised);
          counting = *revised;
          told = found;
        }
        if (request_.Mode == LineEditMode::AtPosition && AsciiRunLength(units, count) < count) {
          (counting == CharacterRule::Utf8 ? counted_utf8 : counted_bytes) = true;
        }
      }
      return true;
    };
    PumpBlocks(edit_, sink.get(), worker.block, read, go_on, part);
    if (checking_) AddFacts({scan.invalid(), scan.multibyte()}, counted_bytes, counted_utf8);
    order_.SetLength(piece, worker.writer.put());
    worker.writer.Flush();
  }

  const SourceReader& source_;
  const EditRequest& request_;
  const UnitEdit<Unit>& edit_;
  const PieceGrid grid_;
  const bool checking_;
  const TextEncoding assumed_;
  const std::string_view prefix_;
  PieceOrder order_;
  std::atomic<std::size_t> next_piece_{0};
  std::atomic<std::size_t> edited_pieces_{0};

  std::mutex lock_;
  PassEnd end_ = PassEnd::kDone;  // guarded by lock_, like what follows
  std::size_t ending_piece_ = 0;
  std::exception_ptr failure_;
  EncodingFacts facts_;
  bool counted_bytes_ = false;
  bool counted_utf8_ = false;
};

template <typename Unit>
PieceGrid GridOf(const SourceReader& source, std::uint64_t piece_bytes) {
  PieceGrid grid;
  grid.begin = source.text_begin();
  grid.end = source.text_end();
  grid.step = std::max<std::uint64_t>(1, piece_bytes / sizeof(Unit));
  grid.count = static_cast<std::size_t>(
      std::max<std::uint64_t>(1, (grid.end - grid.begin + grid.step - 1) / grid.step));
  return grid;
}

// A UTF-16 source is written as ANSI until a piece meets a character that
// ANSI cannot hold; then the output starts over as UTF-16.
TextEncoding EditUtf16InPieces(SourceReader& source, const EditRequest& request, OutputFile& output,
                               std::uint64_t piece_bytes, std::size_t helpers) {
  const UnitEdit<char16_t> edit = WideUnitEdit(request);
  const PieceGrid grid = GridOf<char16_t>(source, piece_bytes);
  output.Reserve(source.size() / 2);
  PiecePass<char16_t, AnsiEncoder> ansi(source, request, edit, *output.offset_writes(), grid, false,
                                        TextEncoding::Ansi, {});
  ansi.Run(helpers);
  if (ansi.end() == PassEnd::kDone) return TextEncoding::Ansi;
  source.Rewind();
  output.Restart();
  output.Reserve(source.size());
  static constexpr char kLittleEndianMark[] = {'\xFF', '\xFE'};
  PiecePass<char16_t, Utf16Encoder> utf16(source, request, edit, *output.offset_writes(), grid,
                                          false, TextEncoding::Utf16LittleEndian,
                                          {kLittleEndianMark, 2});
  utf16.Run(helpers);
  return TextEncoding::Utf16LittleEndian;
}

// A narrow source is edited as its first block tells its encoding; where
// that can change the output, every piece follows its bytes, and the edit
// starts over, with what they showed, when a piece or the whole shows an
// encoding under which what was written would differ.
TextEncoding EditNarrowInPieces(SourceReader& source, const EditRequest& request,
                                OutputFile& output, std::uint64_t piece_bytes,
                                std::size_t helpers) {
  const PieceGrid grid = GridOf<char>(source, piece_bytes);
  TextEncoding assumed = source.encoding();
  bool checking = EncodingMatters(request) && !source.encoding_settled();
  for (;;) {
    output.Reserve(source.size());
    const UnitEdit<char> edit = NarrowUnitEdit(request, assumed);
    const std::string_view prefix =
        assumed == TextEncoding::Utf8WithMark ? kUtf8ByteOrderMark : std::string_view();
    PiecePass<char, ByteWriter> pass(source, request, edit, *output.offset_writes(), grid, checking,
                                     assumed, prefix);
    pass.Run(helpers);
    const TextEncoding told = Told(assumed, pass.facts());
    if (pass.end() == PassEnd::kDone) {
      if (!checking || told == assumed) return OutputEncodingOf(assumed);
      // Every piece was read: the whole file's encoding is known.
      const UnitEdit<char> revised = NarrowUnitEdit(request, told);
      const bool counted_otherwise =
          told == TextEncoding::Ansi ? pass.counted_utf8() : pass.counted_bytes();
      if (revised.text == edit.text && revised.characters == edit.characters &&
          (request.Mode != LineEditMode::AtPosition || !counted_otherwise)) {
        return OutputEncodingOf(told);
      }
      checking = false;
    }
    assumed = told;
    checking = checking && assumed != TextEncoding::Ansi;
    source.Rewind();
    output.Restart();
  }
}

}  // namespace

TextEncoding EditInPieces(SourceReader& source, const EditRequest& request, OutputFile& output,
                          std::uint64_t piece_bytes, std::size_t helpers) {
  if (IsUtf16(source.encoding())) {
    return EditUtf16InPieces(source, request, output, piece_bytes, helpers);
  }
  return EditNarrowInPieces(source, request, output, piece_bytes, helpers);
}

}  // namespace brindlewick
