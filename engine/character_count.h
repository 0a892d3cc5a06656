#ifndef BRINDLEWICK_ENGINE_CHARACTER_COUNT_H_
#define BRINDLEWICK_ENGINE_CHARACTER_COUNT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/codec.h"
#include "engine/simd.h"

namespace brindlewick {

// What AtPosition counts as one character of a line.
enum class CharacterRule {
  Unit,        // one unit: an ANSI byte; or a 16-bit unit, though a
               // surrogate pair is never cut
  Utf8,        // a UTF-8 character, or a byte that begins none (utf8.h)
  AsciiSoFar,  // one byte, for text that is ASCII as far as it came but may
               // turn out UTF-8: a UTF-8 character that the end of a block
               // cuts waits for its next bytes, as under Utf8
};

// The first characters of a piece of a line.
struct LeadingSpan {
  std::size_t units = 0;         // how many units they take
  std::uint64_t characters = 0;  // how many characters they count for
};

// LeadingCharacters under CharacterRule::Utf8.
LeadingSpan LeadingUtf8Characters(const char* data, std::size_t size, std::uint64_t count);

// The first min(count, all) characters of data[0, size), counted by rule.
// A span that would end between the halves of a surrogate pair takes the
// second half as well. A character that the end of data cuts counts as
// its bytes, one character each: data ends where the text or a line does.
// Short lines make these calls frequent: units, and a few ASCII bytes
// that the next 16 bytes show, are counted without a call.
inline LeadingSpan LeadingCharacters(const char* data, std::size_t size, std::uint64_t count,
                                     CharacterRule rule) {
  const auto units = static_cast<std::size_t>(std::min<std::uint64_t>(size, count));
  if (rule != CharacterRule::Utf8) return {units, units};
#ifdef BRINDLEWICK_HAVE_SSE2
  if (units < 16 && size >= 16) {
    const auto high = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data))));
    if ((high & ((1u << units) - 1)) == 0) return {units, units};
  }
#endif
  return LeadingUtf8Characters(data, size, count);
}

inline LeadingSpan LeadingCharacters(const char16_t* data, std::size_t size, std::uint64_t count,
                                     CharacterRule) {
  const auto units = static_cast<std::size_t>(std::min<std::uint64_t>(size, count));
  const bool inside_pair =
      units > 0 && units < size && IsHighSurrogate(data[units - 1]) && IsLowSurrogate(data[units]);
  return {inside_pair ? units + 1 : units, units};
}

// How many units at the end of data[0, size) begin a character that the
// units after them may complete: the bytes of an unfinished UTF-8
// character (under CharacterRule::Utf8 and AsciiSoFar), or a high
// surrogate; none for ANSI bytes.
std::size_t UnfinishedTail(const char* data, std::size_t size, CharacterRule rule);
std::size_t UnfinishedTail(const char16_t* data, std::size_t size, CharacterRule rule);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_CHARACTER_COUNT_H_
