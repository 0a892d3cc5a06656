#ifndef BRINDLEWICK_ENGINE_BYTE_INSERTION_H_
#define BRINDLEWICK_ENGINE_BYTE_INSERTION_H_

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/no_inline.h"
#include "engine/output_sinks.h"
#include "engine/simd.h"
#include "engine/unit_search.h"
#include "engine/vector_width.h"

namespace brindlewick {

// A fast way for ANSI text to put a short text before or after every
// occurrence of one byte, or before every occurrence of a pair of bytes
// (the CR LF of a line break). Frequent insertions (a comma in every few
// words, a text at every line end) make a copy call per piece the main
// cost; here every step of 32 or 64 bytes is moved with whole-vector
// copies into a reserved stretch of the output, whatever the number and
// places of its insertions.
class ByteInsertion {
 public:
  static constexpr std::size_t kMaxText = 32;

  // The text before or after every `byte`. text.size() <= kMaxText.
  static ByteInsertion AtByte(char byte, bool after_byte, std::string_view text) {
    return ByteInsertion(byte, std::nullopt, after_byte ? 1 : 0, text);
  }
  // The text before every `first` that `second` follows. text.size() <=
  // kMaxText.
  static ByteInsertion BeforePair(char first, char second, std::string_view text) {
    return ByteInsertion(first, second, 0, text);
  }

  // Writes data[0, n) with its insertions to out, for a multiple n of its
  // step (32 bytes, or 64 where ActiveVectorWidth is 64) that leaves at
  // least a step after it, and answers n; the rest is left to the caller
  // (all of it where no vectors are used). An insertion that follows a byte at n - 1, or
  // precedes a pair that starts there, is made here.
  template <ByteRoomSink Out>
  std::size_t Put(const char* data, std::size_t size, Out& out) const;

 private:
  // Put at each width.
  template <typename Out>
  std::size_t Put16(const char* data, std::size_t size, Out& out) const;
  template <typename Out>
  std::size_t Put32(const char* data, std::size_t size, Out& out) const;
  template <typename Out>
  std::size_t Put64(const char* data, std::size_t size, Out& out) const;

  ByteInsertion(char byte, std::optional<char> second, std::size_t offset, std::string_view text)
      : byte_(byte), second_(second), offset_(offset), text_size_(text.size()) {
    assert(text.size() <= kMaxText);
    std::memcpy(text_.data(), text.data(), text.size());
  }

  char byte_;
  std::optional<char> second_;  // the byte that must follow byte_, if any
  std::size_t offset_;
  std::size_t text_size_;
  std::array<char, kMaxText> text_{};
};

// Put and its steps are kept out of their callers, which are large: the
// loops keep their values in registers whatever surrounds the call, once a
// block. ByteWriter's and StringSink<char>'s are compiled once, in
// byte_insertion.cpp.

namespace byte_insertion_internal {

#ifdef BRINDLEWICK_HAVE_SSE2
inline void Copy32(char* to, const char* from) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
}
#endif

}  // namespace byte_insertion_internal

template <ByteRoomSink Out>
BRINDLEWICK_NO_INLINE std::size_t ByteInsertion::Put(const char* data, std::size_t size,
                                                     Out& out) const {
  switch (ActiveVectorWidth()) {
#ifdef BRINDLEWICK_HAVE_WIDE_VECTORS
    case VectorWidth::k64:
      return Put64(data, size, out);
    case VectorWidth::k32:
      return Put32(data, size, out);
#endif
#ifdef BRINDLEWICK_HAVE_SSE2
    case VectorWidth::k16:
      return Put16(data, size, out);
#endif
    default:
      return 0;
  }
}

// Each step of 32 bytes is compared 16 bytes at a time.
#ifdef BRINDLEWICK_HAVE_SSE2
template <typename Out>
BRINDLEWICK_NO_INLINE std::size_t ByteInsertion::Put16(const char* data, std::size_t size,
                                                       Out& out) const {
  constexpr std::size_t kStep = 32;
  std::size_t at = 0;
  // Locals, not members: the byte stores below could alias the members
  // and would force them to be read again for every insertion.
  const __m128i lanes = Lanes(byte_);
  const __m128i second_lanes = Lanes(second_.value_or(0));
  const bool pair = second_.has_value();
  const __m128i text_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data()));
  const __m128i text_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + 16));
  const std::size_t offset = offset_;
  const std::size_t text_size = text_size_;
  // Every byte may match, and the last copy writes a whole vector.
  const std::size_t worst_step = kStep + kStep * text_size + kStep;
  for (; at + 2 * kStep <= size; at += kStep) {
    std::uint32_t mask = MatchMask<char>(data + at, lanes);
    if (pair) mask &= MatchMask<char>(data + at + 1, second_lanes);
    char* const start = out.RoomFor(worst_step);
    char* o = start;
    std::size_t copied = at;  // data[at, copied) is in the output
    while (mask != 0) {
      const std::size_t insert_at = at + static_cast<std::size_t>(std::countr_zero(mask)) + offset;
      byte_insertion_internal::Copy32(o, data + copied);
      o += insert_at - copied;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), text_low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), text_high);
      o += text_size;
      copied = insert_at;
      mask &= mask - 1;
    }
    byte_insertion_internal::Copy32(o, data + copied);
    o += at + kStep - copied;
    out.Advance(static_cast<std::size_t>(o - start));
  }
  return at;
}
#endif

#ifdef BRINDLEWICK_HAVE_WIDE_VECTORS
// The same, a step of 32 bytes compared and moved at once.
template <typename Out>
BRINDLEWICK_NO_INLINE BRINDLEWICK_FOR_AVX2 std::size_t ByteInsertion::Put32(const char* data,
                                                                            std::size_t size,
                                                                            Out& out) const {
  constexpr std::size_t kStep = 32;
  std::size_t at = 0;
  const __m256i lanes = _mm256_set1_epi8(byte_);
  const __m256i second_lanes = _mm256_set1_epi8(second_.value_or(0));
  const bool pair = second_.has_value();
  const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text_.data()));
  const std::size_t offset = offset_;
  const std::size_t text_size = text_size_;
  const std::size_t worst_step = kStep + kStep * text_size + kStep;
  for (; at + 2 * kStep <= size; at += kStep) {
    const __m256i step = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
    auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(step, lanes)));
    if (pair) {
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 1));
      mask &=
          static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(next, second_lanes)));
    }
    char* const start = out.RoomFor(worst_step);
    char* o = start;
    std::size_t copied = at;
    while (mask != 0) {
      const std::size_t insert_at = at + static_cast<std::size_t>(std::countr_zero(mask)) + offset;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + copied)));
      o += insert_at - copied;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), text);
      o += text_size;
      copied = insert_at;
      mask &= mask - 1;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + copied)));
    o += at + kStep - copied;
    out.Advance(static_cast<std::size_t>(o - start));
  }
  return at;
}

// The same, a step of 64 bytes.
template <typename Out>
BRINDLEWICK_NO_INLINE BRINDLEWICK_FOR_AVX512 std::size_t ByteInsertion::Put64(const char* data,
                                                                              std::size_t size,
                                                                              Out& out) const {
  constexpr std::size_t kStep = 64;
  std::size_t at = 0;
  const __m512i lanes = _mm512_set1_epi8(byte_);
  const __m512i second_lanes = _mm512_set1_epi8(second_.value_or(0));
  const bool pair = second_.has_value();
  const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text_.data()));
  const std::size_t offset = offset_;
  const std::size_t text_size = text_size_;
  const std::size_t worst_step = kStep + kStep * text_size + kStep;
  for (; at + 2 * kStep <= size; at += kStep) {
    std::uint64_t mask = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(data + at), lanes);
    if (pair) mask &= _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(data + at + 1), second_lanes);
    char* const start = out.RoomFor(worst_step);
    char* o = start;
    std::size_t copied = at;
    while (mask != 0) {
      const std::size_t insert_at = at + static_cast<std::size_t>(std::countr_zero(mask)) + offset;
      _mm512_storeu_si512(o, _mm512_loadu_si512(data + copied));
      o += insert_at - copied;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), text);
      o += text_size;
      copied = insert_at;
      mask &= mask - 1;
    }
    _mm512_storeu_si512(o, _mm512_loadu_si512(data + copied));
    o += at + kStep - copied;
    out.Advance(static_cast<std::size_t>(o - start));
  }
  return at;
}
#endif

extern template std::size_t ByteInsertion::Put(const char*, std::size_t, ByteWriter&) const;
extern template std::size_t ByteInsertion::Put(const char*, std::size_t, StringSink<char>&) const;

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_BYTE_INSERTION_H_
