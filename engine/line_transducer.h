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
#include "engine/edit_request.h"
#include "engine/output_sinks.h"
#include "engine/unit_search.h"

namespace brindlewick {

// An edit request in the units of the text it applies to: bytes for ANSI
// text, 16-bit characters for UTF-16 text.
template <typename Unit>
struct UnitEdit {
  LineEditMode mode = LineEditMode::EndOfLine;
  std::basic_string<Unit> text;
  std::uint64_t position = 0;
  // Empty when the characters cannot occur in the text at all.
  std::basic_string<Unit> characters;
};

// Applies one edit to a text that arrives in blocks, writing the result to
// a sink as it goes; the output equals that of the whole text edited at
// once. Sink needs Put(const Unit*, std::size_t).
//
// Feed takes the units of the next block and answers how many it used. The
// rest, a short tail that a line break or a match may continue (at most
// max(1, characters.size() - 1) units), must lead the next block. The last
// block, with last set, is used whole.
template <typename Unit, typename Sink>
class LineTransducer {
 public:
  LineTransducer(const UnitEdit<Unit>& edit, Sink& sink) : edit_(edit), sink_(sink) {}

  std::size_t Feed(const Unit* data, std::size_t size, bool last) {
    switch (edit_.mode) {
      case LineEditMode::EndOfLine:
        return AppendBeforeLineBreaks(data, size, last);
      case LineEditMode::BeginningOfLine:
        return PrependAfterLineBreaks(data, size, last);
      case LineEditMode::AtPosition:
        return InsertInLines(data, size, last);
      case LineEditMode::AfterCharacters:
      case LineEditMode::BeforeCharacters:
        return InsertAtMatches(data, size, last);
    }
    return size;
  }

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

  std::size_t PrependAfterLineBreaks(const Unit* data, std::size_t size, bool last) {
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

  // Every CR is dropped; each LF ends a line, which gets Text after its
  // first `position` units and is written with CR LF.
  std::size_t InsertInLines(const Unit* data, std::size_t size, bool last) {
    std::size_t chunk_start = 0;
    ForEachOf(data, size, kCarriageReturn, kLineFeed, [&](std::size_t at) {
      PutLineChunk(data + chunk_start, at - chunk_start);
      chunk_start = at + 1;
      if (data[at] == kLineFeed) EndLine();
    });
    PutLineChunk(data + chunk_start, size - chunk_start);
    if (last && !inserted_) PutText();
    return size;
  }

  void PutLineChunk(const Unit* data, std::size_t size) {
    if (!inserted_ && column_ + size >= edit_.position) {
      const std::size_t cut = static_cast<std::size_t>(edit_.position - column_);
      Put(data, cut);
      PutText();
      Put(data + cut, size - cut);
      inserted_ = true;
    } else {
      Put(data, size);
    }
    column_ += size;
  }

  void EndLine() {
    if (!inserted_) PutText();
    Put(kLineBreak, 2);
    column_ = 0;
    inserted_ = false;
  }

  std::size_t InsertAtMatches(const Unit* data, std::size_t size, bool last) {
    const std::basic_string_view<Unit> pattern = edit_.characters;
    if (pattern.empty()) {
      Put(data, size);
      return size;
    }
    const std::size_t insert_offset = edit_.mode == LineEditMode::AfterCharacters ? pattern.size() : 0;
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

  static constexpr bool kHasByteInsertion =
      std::is_same_v<Unit, char> && std::is_same_v<Sink, ByteWriter>;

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
      switch (edit.mode) {
        case LineEditMode::EndOfLine:
          return ByteInsertion::BeforePair(kCarriageReturn, kLineFeed, edit.text);
        case LineEditMode::AfterCharacters:
        case LineEditMode::BeforeCharacters:
          if (edit.characters.size() != 1) return std::nullopt;
          return ByteInsertion::AtByte(edit.characters[0],
                                       edit.mode == LineEditMode::AfterCharacters, edit.text);
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  const UnitEdit<Unit>& edit_;
  Sink& sink_;
  const std::optional<ByteInsertion> byte_insertion_ = ByteInsertionFor(edit_);
  bool started_ = false;      // BeginningOfLine: Text has gone in front
  std::uint64_t column_ = 0;  // AtPosition: units of the current line so far
  bool inserted_ = false;     // AtPosition: the current line has its Text
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_LINE_TRANSDUCER_H_
