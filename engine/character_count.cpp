/*
 * Counts the leading UTF-8 characters of a piece of a line, and finds the units at the end of a
 * text that begin a character not yet finished.
 */
#include "engine/character_count.h"

#include <algorithm>

#include "engine/unit_search.h"
#include "engine/utf8.h"

namespace brindlewick {
namespace {

// The longest UTF-8 character, less the byte that begins it.
constexpr std::size_t kMostContinuationBytes = 3;

}  // namespace

LeadingSpan LeadingUtf8Characters(const char* data, std::size_t size, std::uint64_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  LeadingSpan span;
  while (span.characters < count && span.units < size) {
    if (bytes[span.units] < 0x80) {
      // A run of ASCII is counted in one step, capped by the bytes left and by the characters
      // still wanted.
      const std::size_t ascii =
          AsciiRunLength(data + span.units, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                size - span.units, count - span.characters)));
      span.units += ascii;
      span.characters += ascii;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(bytes + span.units, size - span.units);
    // A malformed or unfinished sequence counts as one character of one byte, so each pass moves
    // forward.
    span.units += length == 0 || length == kUnfinishedUtf8 ? 1 : length;
    ++span.characters;
  }
  return span;
}

std::size_t UnfinishedTail(const char* data, std::size_t size, CharacterRule rule) {
  if (rule == CharacterRule::Unit) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  // The search looks back at most three bytes: an ASCII byte ends it with 0, and the first lead
  // byte decides; a text ending E2 82 answers 2 when those bytes are found unfinished.
  for (std::size_t tail = 1; tail <= std::min(size, kMostContinuationBytes); ++tail) {
    const unsigned char byte = bytes[size - tail];
    if (byte < 0x80) return 0;
    if (byte >= 0xC0) {
      return Utf8CharacterLength(bytes + size - tail, tail) == kUnfinishedUtf8 ? tail : 0;
    }
  }
  return 0;
}

std::size_t UnfinishedTail(const char16_t* data, std::size_t size, CharacterRule) {
  // Only a final high surrogate waits for its low half; the rule plays no part with 16-bit units.
  return size > 0 && IsHighSurrogate(data[size - 1]) ? 1 : 0;
}

}  // namespace brindlewick
