#ifndef BRINDLEWICK_ENGINE_UNIT_SEARCH_H_
#define BRINDLEWICK_ENGINE_UNIT_SEARCH_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/simd.h"

namespace brindlewick {

// Searches over text units: bytes of ANSI text or 16-bit characters.

inline constexpr std::size_t kNotFound = std::string::npos;

#ifdef BRINDLEWICK_HAVE_SSE2
template <typename Unit>
__m128i EqualLanes(__m128i chunk, __m128i lanes) {
  if constexpr (sizeof(Unit) == 1) {
    return _mm_cmpeq_epi8(chunk, lanes);
  } else {
    return _mm_cmpeq_epi16(chunk, lanes);
  }
}

// One bit per byte of the 32 bytes at `bytes`: set where the byte belongs
// to a unit equal to `lanes` (a unit repeated across 16 bytes). A 16-bit
// unit that matches sets both of its bits.
template <typename Unit>
std::uint32_t MatchMask(const char* bytes, __m128i lanes) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(EqualLanes<Unit>(low, lanes))) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(EqualLanes<Unit>(high, lanes))) << 16;
}

// A unit repeated across 16 bytes.
template <typename Unit>
__m128i Lanes(Unit unit) {
  return sizeof(Unit) == 1 ? _mm_set1_epi8(static_cast<char>(unit))
                           : _mm_set1_epi16(static_cast<short>(unit));
}
#endif

// Calls visit(index), in ascending order, for every index of data[0, size)
// that holds `first` or, when kTwoUnits, `second`. Lines are short, so the
// text is compared 32 bytes at a time rather than with a call per line.
// Not inlined into its caller, a whole block's edit: the loop keeps its
// values in registers whatever surrounds the call.
template <bool kTwoUnits, typename Unit, typename Visit>
void ForEachOfUnits(const Unit* data, std::size_t size, Unit first, Unit second, Visit visit) {
  std::size_t at = 0;
#ifdef BRINDLEWICK_HAVE_SSE2
  constexpr std::size_t kUnitsPerStep = 32 / sizeof(Unit);
  const __m128i first_lanes = Lanes(first);
  const __m128i second_lanes = Lanes(second);
  const auto* bytes = reinterpret_cast<const char*>(data);
  for (; at + kUnitsPerStep <= size; at += kUnitsPerStep) {
    std::uint32_t mask = MatchMask<Unit>(bytes + at * sizeof(Unit), first_lanes);
    if constexpr (kTwoUnits) mask |= MatchMask<Unit>(bytes + at * sizeof(Unit), second_lanes);
    while (mask != 0) {
      const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
      visit(at + bit / sizeof(Unit));
      mask &= sizeof(Unit) == 1 ? mask - 1 : ~(3u << bit);
    }
  }
#endif
  for (; at < size; ++at) {
    if (data[at] == first || (kTwoUnits && data[at] == second)) visit(at);
  }
}

template <typename Unit, typename Visit>
void ForEachOf(const Unit* data, std::size_t size, Unit first, Unit second, Visit visit) {
  ForEachOfUnits<true>(data, size, first, second, visit);
}

// The same for one unit.
template <typename Unit, typename Visit>
void ForEachOf(const Unit* data, std::size_t size, Unit unit, Visit visit) {
  ForEachOfUnits<false>(data, size, unit, unit, visit);
}

// How many bytes at the start of data[0, size) are ASCII (below 128); a
// text that is mostly ASCII is passed 64 bytes at a time.
inline std::size_t AsciiRunLength(const char* data, std::size_t size) {
  std::size_t at = 0;
#ifdef BRINDLEWICK_HAVE_SSE2
  const auto load = [data](std::size_t from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
  };
  for (; at + 64 <= size; at += 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(load(at), load(at + 16)),
                                     _mm_or_si128(load(at + 32), load(at + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
  for (; at + 16 <= size; at += 16) {
    const int non_ascii = _mm_movemask_epi8(load(at));
    if (non_ascii != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(non_ascii)));
  }
#endif
  while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
  return at;
}

// The index of the first whole occurrence of pattern, two units or more,
// inside data[from, end), or kNotFound.
template <typename Unit>
std::size_t FindPattern(const Unit* data, std::size_t from, std::size_t end,
                        std::basic_string_view<Unit> pattern) {
  return std::basic_string_view<Unit>(data, end).find(pattern, from);
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UNIT_SEARCH_H_
