#ifndef BRINDLEWICK_ENGINE_UNIT_SEARCH_H_
#define BRINDLEWICK_ENGINE_UNIT_SEARCH_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/simd.h"
#include "engine/vector_width.h"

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

// Calls visit(at + unit) for every unit of a step whose bits are set in
// mask, bits_per_unit bits a unit, in ascending order.
template <std::size_t kBitsPerUnit, typename Visit>
inline void VisitMaskedUnits(std::uint64_t mask, std::size_t at, Visit& visit) {
  while (mask != 0) {
    const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
    visit(at + bit / kBitsPerUnit);
    mask &= kBitsPerUnit == 1 ? mask - 1 : ~(std::uint64_t{3} << bit);
  }
}

// The steps of ForEachOfUnits at each vector width: each calls visit for
// the whole steps at the start of data[0, size) and answers where it
// stopped.
#ifdef BRINDLEWICK_HAVE_SSE2
template <bool kTwoUnits, typename Unit, typename Visit>
std::size_t VisitUnits16(const Unit* data, std::size_t size, Unit first, Unit second,
                         Visit& visit) {
  constexpr std::size_t kUnitsPerStep = 32 / sizeof(Unit);
  const __m128i first_lanes = Lanes(first);
  const __m128i second_lanes = Lanes(second);
  const auto* bytes = reinterpret_cast<const char*>(data);
  std::size_t at = 0;
  for (; at + kUnitsPerStep <= size; at += kUnitsPerStep) {
    std::uint32_t mask = MatchMask<Unit>(bytes + at * sizeof(Unit), first_lanes);
    if constexpr (kTwoUnits) mask |= MatchMask<Unit>(bytes + at * sizeof(Unit), second_lanes);
    VisitMaskedUnits<sizeof(Unit)>(mask, at, visit);
  }
  return at;
}
#endif

#ifdef BRINDLEWICK_HAVE_WIDE_VECTORS
// (Lambdas would not take on the functions' instruction sets: the steps
// are written out.)
template <bool kTwoUnits, typename Unit, typename Visit>
BRINDLEWICK_FOR_AVX2 std::size_t VisitUnits32(const Unit* data, std::size_t size, Unit first,
                                              Unit second, Visit& visit) {
  constexpr std::size_t kUnitsPerStep = 32 / sizeof(Unit);
  const bool bytes = sizeof(Unit) == 1;
  const __m256i first_lanes = bytes ? _mm256_set1_epi8(static_cast<char>(first))
                                    : _mm256_set1_epi16(static_cast<short>(first));
  const __m256i second_lanes = bytes ? _mm256_set1_epi8(static_cast<char>(second))
                                     : _mm256_set1_epi16(static_cast<short>(second));
  std::size_t at = 0;
  for (; at + kUnitsPerStep <= size; at += kUnitsPerStep) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
    __m256i equal =
        bytes ? _mm256_cmpeq_epi8(chunk, first_lanes) : _mm256_cmpeq_epi16(chunk, first_lanes);
    if constexpr (kTwoUnits) {
      equal = _mm256_or_si256(equal, bytes ? _mm256_cmpeq_epi8(chunk, second_lanes)
                                           : _mm256_cmpeq_epi16(chunk, second_lanes));
    }
    VisitMaskedUnits<sizeof(Unit)>(static_cast<std::uint32_t>(_mm256_movemask_epi8(equal)), at,
                                   visit);
  }
  return at;
}

// One bit a unit.
template <bool kTwoUnits, typename Unit, typename Visit>
BRINDLEWICK_FOR_AVX512 std::size_t VisitUnits64(const Unit* data, std::size_t size, Unit first,
                                                Unit second, Visit& visit) {
  constexpr std::size_t kUnitsPerStep = 64 / sizeof(Unit);
  std::size_t at = 0;
  if constexpr (sizeof(Unit) == 1) {
    const __m512i first_lanes = _mm512_set1_epi8(first);
    const __m512i second_lanes = _mm512_set1_epi8(second);
    for (; at + kUnitsPerStep <= size; at += kUnitsPerStep) {
      const __m512i chunk = _mm512_loadu_si512(data + at);
      std::uint64_t mask = _mm512_cmpeq_epi8_mask(chunk, first_lanes);
      if constexpr (kTwoUnits) mask |= _mm512_cmpeq_epi8_mask(chunk, second_lanes);
      VisitMaskedUnits<1>(mask, at, visit);
    }
  } else {
    const __m512i first_lanes = _mm512_set1_epi16(static_cast<short>(first));
    const __m512i second_lanes = _mm512_set1_epi16(static_cast<short>(second));
    for (; at + kUnitsPerStep <= size; at += kUnitsPerStep) {
      const __m512i chunk = _mm512_loadu_si512(data + at);
      std::uint64_t mask = _mm512_cmpeq_epi16_mask(chunk, first_lanes);
      if constexpr (kTwoUnits) mask |= _mm512_cmpeq_epi16_mask(chunk, second_lanes);
      VisitMaskedUnits<1>(mask, at, visit);
    }
  }
  return at;
}
#endif

// Calls visit(index), in ascending order, for every index of data[0, size)
// that holds `first` or, when kTwoUnits, `second`. Lines are short, so the
// text is compared as many bytes at a time as ActiveVectorWidth says
// rather than with a call per line.
template <bool kTwoUnits, typename Unit, typename Visit>
void ForEachOfUnits(const Unit* data, std::size_t size, Unit first, Unit second, Visit visit) {
  std::size_t at = 0;
  switch (ActiveVectorWidth()) {
#ifdef BRINDLEWICK_HAVE_WIDE_VECTORS
    case VectorWidth::k64:
      at = VisitUnits64<kTwoUnits>(data, size, first, second, visit);
      break;
    case VectorWidth::k32:
      at = VisitUnits32<kTwoUnits>(data, size, first, second, visit);
      break;
#endif
#ifdef BRINDLEWICK_HAVE_SSE2
    case VectorWidth::k16:
      at = VisitUnits16<kTwoUnits>(data, size, first, second, visit);
      break;
#endif
    default:
      break;
  }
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
    if (non_ascii != 0)
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(non_ascii)));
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
