#ifndef BRINDLEWICK_ENGINE_LINE_TRANSDUCER_H_
#define BRINDLEWICK_ENGINE_LINE_TRANSDUCER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/byte_insertion.h"
#include "engine/character_count.h"
#include "engine/edit_request.h"
#include "engine/no_inline.h"
#include "engine/output_sinks.h"
#include "engine/unit_search.h"

namespace brindlewick {

// An edit request in the units of the text it applies to: bytes for ANSI,
// ASCII and UTF-8 text, 16-bit characters for UTF-16 text.
template <typename Unit>
struct UnitEdit {
  LineEditMode operation = LineEditMode::EndOfLine;
  LineBreakRule line_breaks = LineBreakRule::CrLf;
  std::basic_string<Unit> text;
  std::uint64_t position = 0;
  // How AtPosition counts the characters of a line.
  CharacterRule counting = CharacterRule::Unit;
  // What AfterCharacters and BeforeCharacters look for; empty matches
  // nothing.
  std::basic_string<Unit> characters;
};

// Applies one edit to a text that arrives in blocks, writing the result to
// a sink as it goes; the output equals that of the whole text edited at
// once. A sink of bytes that offers room at its end (ByteRoomSink) gets
// short texts put in with whole-vector copies, with the same output. The
// edit and the sink must outlive the transducer.
//
// Feed takes the units of the next block and answers how many it used. The
// rest, a short tail that a line break, a match or a character may
// continue (at most max(3, characters.size() - 1) units), must lead the
// next block. The last block, with last set, is used whole.
template <typename Unit, typename Sink>
requires UnitSink<Sink, Unit>
class LineTransducer {
 public:
  // at_text_start: the first block fed begins the text; else it begins a
  // line further on (a piece of the text, see FeedPieceEnd).
  LineTransducer(const UnitEdit<Unit>& edit, Sink& sink, bool at_text_start = true)
      : edit_(edit), sink_(sink), counting_(edit.counting), started_(!at_text_start) {}

  std::size_t Feed(const Unit* data, std::size_t size, bool last) {
    const bool any_break = edit_.line_breaks == LineBreakRule::Any;
    switch (edit_.operation) {
      case LineEditMode::EndOfLine:
        return any_break ? AppendBeforeAnyBreak(data, size, last)
                         : AppendBeforeLineBreaks(data, size, last);
      case LineEditMode::BeginningOfLine:
        return any_break ? PrependToAnyLine(data, size, last)
                         : PrependAfterLineBreaks(data, size, last);
      case LineEditMode::AtPosition:
        return InsertInLines(data, size, last);
      case LineEditMode::AfterCharacters:
      case LineEditMode::BeforeCharacters:
        return InsertAtMatches(data, size, last);
    }
    return size;
  }

  // Takes the last block of a piece of the text that ends where a line
  // begins (right after an LF) and that no match of the characters
  // crosses, and uses it whole; what only the end of the whole text does
  // (the text after its last line) is left to the piece that ends it.
  void FeedPieceEnd(const Unit* data, std::size_t size) {
    const std::size_t used = Feed(data, size, false);
    // A tail that a longer match might have continued: there is none.
    Put(data + used, size - used);
  }

  // AtPosition counts by this rule from the next block on: for a source
  // whose encoding turns out otherwise than first told, while no
  // character counted so far would count otherwise.
  void CountAs(CharacterRule rule) { counting_ = rule; }

 private:
  static constexpr Unit kCarriageReturn = 13;
  static constexpr Unit kLineFeed = 10;
  static constexpr Unit kLineBreak[2] = {kCarriageReturn, kLineFeed};

  void Put(const Unit* data, std::size_t count) { sink_.Put(data, count); }
  void PutText() { sink_.Put(edit_.text.data(), edit_.text.size()); }

  // A trailing CR may begin a CR LF that the next block completes.
  static std::size_t UsableLength(const Unit* data, std::size_t size, bool last) {
    return !last && size > 0 && data[size - 1] == kCarriageReturn ? size - 1 : size;
  }

  std::size_t AppendBeforeLineBreaks(const Unit* data, std::size_t size, bool last) {
    const std::size_t usable = UsableLength(data, size, last);
    // Line breaks that begin before `start` are done.
    const std::size_t start = PutByteInsertions(data, usable);
    std::size_t emitted = start;
    ForEachOf(data + start, usable - start, kLineFeed, [&](std::size_t from_start) {
      const std::size_t lf = start + from_start;
      if (lf == start || data[lf - 1] != kCarriageReturn) return;
      Put(data + emitted, lf - 1 - emitted);
      PutText();
      emitted = lf - 1;
    });
    Put(data + emitted, usable - emitted);
    if (last) PutText();
    return usable;
  }

  // Kept out of the block loop that calls it, so that the scan keeps its
  // mask in a register: inlined there, the mask went to memory and the
  // mode took 3 percent more time.
  BRINDLEWICK_NO_INLINE std::size_t PrependAfterLineBreaks(const Unit* data, std::size_t size,
                                                           bool last) {
    if (!started_) PutText();
    started_ = true;
    const std::size_t usable = UsableLength(data, size, last);
    std::size_t emitted = 0;
    ForEachOf(data, usable, kLineFeed, [&](std::size_t lf) {
      if (lf == 0 || data[lf - 1] != kCarriageReturn) return;
      Put(data + emitted, lf + 1 - emitted);
      PutText();
      emitted = lf + 1;
    });
    Put(data + emitted, usable - emitted);
    return usable;
  }

  static bool IsLineBreak(Unit unit) { return unit == kCarriageReturn || unit == kLineFeed; }

  // EndOfLine under LineBreakRule::Any: Text before every line break, and
  // at the end when the last line has no break.
  std::size_t AppendBeforeAnyBreak(const Unit* data, std::size_t size, bool last) {
    const std::size_t usable = UsableLength(data, size, last);
    std::size_t emitted = 0;
    ForEachOf(data, usable, kCarriageReturn, kLineFeed, [&](std::size_t at) {
      // A CR never ends a block that is not the last, so the CR of a CR LF
      // is in this one.
      if (data[at] == kLineFeed && at > 0 && data[at - 1] == kCarriageReturn) return;
      Put(data + emitted, at - emitted);
      PutText();
      emitted = at;
    });
    Put(data + emitted, usable - emitted);
    if (usable > 0) line_open_ = !IsLineBreak(data[usable - 1]);
    if (last && line_open_) PutText();
    return usable;
  }

  // BeginningOfLine under LineBreakRule::Any: Text in front of every line,
  // an empty one included, but not after a final line break.
  std::size_t PrependToAnyLine(const Unit* data, std::size_t size, bool last) {
    const std::size_t usable = UsableLength(data, size, last);
    std::size_t emitted = 0;
    const auto put_through = [&](std::size_t end) {
      if (end == emitted) return;
      if (!line_open_) PutText();
      line_open_ = true;
      Put(data + emitted, end - emitted);
      emitted = end;
    };
    ForEachOf(data, usable, kCarriageReturn, kLineFeed, [&](std::size_t at) {
      if (data[at] == kCarriageReturn && at + 1 < usable && data[at + 1] == kLineFeed) return;
      put_through(at + 1);
      line_open_ = false;
    });
    put_through(usable);
    return usable;
  }

  // AtPosition: Text goes after the first `position` characters of every
  // line. Under LineBreakRule::CrLf every CR is dropped and each LF ends a
  // line, written with CR LF; under Any each line keeps its own break.
  std::size_t InsertInLines(const Unit* data, std::size_t size, bool last) {
    const bool any_break = edit_.line_breaks == LineBreakRule::Any;
    std::size_t usable = size;
    if (!last) {
      if (any_break) usable = UsableLength(data, size, last);
      usable -= UnfinishedTail(data, usable, counting_);
    }
    std::size_t chunk_start = 0;
    if (any_break) {
      ForEachOf(data, usable, kCarriageReturn, kLineFeed, [&](std::size_t at) {
        if (at < chunk_start) return;  // the LF of a CR LF that ended its line
        PutLineChunk(data + chunk_start, at - chunk_start);
        const bool pair =
            data[at] == kCarriageReturn && at + 1 < usable && data[at + 1] == kLineFeed;
        EndLine(data + at, pair ? 2 : 1);
        chunk_start = at + (pair ? 2 : 1);
      });
    } else {
      ForEachOf(data, usable, kCarriageReturn, kLineFeed, [&](std::size_t at) {
        PutLineChunk(data + chunk_start, at - chunk_start);
        chunk_start = at + 1;
        if (data[at] == kLineFeed) EndLine(kLineBreak, 2);
      });
    }
    PutLineChunk(data + chunk_start, usable - chunk_start);
    // Under Any, an empty last line is no line: the text ended in a break.
    if (last && !inserted_ && (!any_break || column_ > 0)) PutText();
    return usable;
  }

  // Writes the next piece of the current line, with Text once the line has
  // `position` characters.
  void PutLineChunk(const Unit* data, std::size_t size) {
    if (inserted_ || size == 0) {
      Put(data, size);
      return;
    }
    const LeadingSpan span = LeadingCharacters(data, size, edit_.position - column_, counting_);
    column_ += span.characters;
    if (column_ < edit_.position) {
      Put(data, size);
      return;
    }
    Put(data, span.units);
    PutText();
    Put(data + span.units, size - span.units);
    inserted_ = true;
  }

  void EndLine(const Unit* line_break, std::size_t length) {
    if (!inserted_) PutText();
    Put(line_break, length);
    column_ = 0;
    inserted_ = false;
  }

  std::size_t InsertAtMatches(const Unit* data, std::size_t size, bool last) {
    const std::basic_string_view<Unit> pattern = edit_.characters;
    if (pattern.empty()) {
      Put(data, size);
      return size;
    }
    const std::size_t insert_offset =
        edit_.operation == LineEditMode::AfterCharacters ? pattern.size() : 0;
    std::size_t emitted = 0;
    const auto insert_at = [&](std::size_t match) {
      Put(data + emitted, match + insert_offset - emitted);
      PutText();
      emitted = match + insert_offset;
    };
    std::size_t used = size;
    if (pattern.size() == 1) {
      const std::size_t start = emitted = PutByteInsertions(data, size);
      ForEachOf(data + start, size - start, pattern[0],
                [&](std::size_t match) { insert_at(start + match); });
    } else {
      std::size_t searched = 0;
      for (std::size_t match = FindPattern(data, 0, size, pattern); match != kNotFound;
           match = FindPattern(data, searched, size, pattern)) {
        insert_at(match);
        searched = match + pattern.size();
      }
      // A match may still begin in the last pattern.size() - 1 units.
      const std::size_t tail = pattern.size() - 1;
      if (!last) used = std::max(searched, size > tail ? size - tail : 0);
    }
    Put(data + emitted, used - emitted);
    return used;
  }

  static constexpr bool kHasByteInsertion = std::is_same_v<Unit, char> && ByteRoomSink<Sink>;

  // Writes the leading part of data[0, size) with the fast byte insertion,
  // when the edit has one; answers how many units it wrote.
  std::size_t PutByteInsertions(const Unit* data, std::size_t size) {
    if constexpr (kHasByteInsertion) {
      if (byte_insertion_) return byte_insertion_->Put(data, size, sink_);
    }
    return 0;
  }

  static std::optional<ByteInsertion> ByteInsertionFor(const UnitEdit<Unit>& edit) {
    if constexpr (kHasByteInsertion) {
      if (edit.text.size() > ByteInsertion::kMaxText) return std::nullopt;
      switch (edit.operation) {
        case LineEditMode::EndOfLine:
          if (edit.line_breaks != LineBreakRule::CrLf) return std::nullopt;
          return ByteInsertion::BeforePair(kCarriageReturn, kLineFeed, edit.text);
        case LineEditMode::AfterCharacters:
        case LineEditMode::BeforeCharacters:
          if (edit.characters.size() != 1) return std::nullopt;
          return ByteInsertion::AtByte(edit.characters[0],
                                       edit.operation == LineEditMode::AfterCharacters, edit.text);
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  const UnitEdit<Unit>& edit_;
  Sink& sink_;
  CharacterRule counting_;
  const std::optional<ByteInsertion> byte_insertion_ = ByteInsertionFor(edit_);
  bool started_;              // BeginningOfLine: Text has gone in front
  bool line_open_ = false;    // LineBreakRule::Any: a line has begun and not ended
  std::uint64_t column_ = 0;  // AtPosition: characters of the current line so far
  bool inserted_ = false;     // AtPosition: the current line has its Text
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_LINE_TRANSDUCER_H_
