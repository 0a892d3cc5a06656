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

#include "engine/output_sinks.h"
#include "engine/simd.h"
#include "engine/unit_search.h"

namespace brindlewick {

// A fast way for ANSI text to put a short text before or after every
// occurrence of one byte, or before every occurrence of a pair of bytes
// (the CR LF of a line break). Frequent insertions (a comma in every few
// words, a text at every line end) make a copy call per piece the main
// cost; here every 32-byte step is moved with whole-vector copies into a
// reserved stretch of the output, whatever the number and places of its
// insertions.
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

  // Writes data[0, n) with its insertions to out, for a multiple n of 32
  // that leaves at least 32 bytes after it, and answers n; the rest is left
  // to the caller. An insertion that follows a byte at n - 1, or precedes a
  // pair that starts there, is made here.
  std::size_t Put(const char* data, std::size_t size, ByteWriter& out) const {
    std::size_t at = 0;
#ifdef BRINDLEWICK_HAVE_SSE2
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
      char* const start = out.Reserve(worst_step);
      char* o = start;
      std::size_t copied = at;  // data[at, copied) is in the output
      while (mask != 0) {
        const std::size_t insert_at = at + static_cast<std::size_t>(std::countr_zero(mask)) + offset;
        Copy32(o, data + copied);
        o += insert_at - copied;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), text_low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), text_high);
        o += text_size;
        copied = insert_at;
        mask &= mask - 1;
      }
      Copy32(o, data + copied);
      o += at + kStep - copied;
      out.Advance(static_cast<std::size_t>(o - start));
    }
#endif
    return at;
  }

 private:
  static constexpr std::size_t kStep = 32;

  ByteInsertion(char byte, std::optional<char> second, std::size_t offset, std::string_view text)
      : byte_(byte), second_(second), offset_(offset), text_size_(text.size()) {
    assert(text.size() <= kMaxText);
    std::memcpy(text_.data(), text.data(), text.size());
  }

#ifdef BRINDLEWICK_HAVE_SSE2
  static void Copy32(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
  }
#endif

  char byte_;
  std::optional<char> second_;  // the byte that must follow byte_, if any
  std::size_t offset_;
  std::size_t text_size_;
  std::array<char, kMaxText> text_{};
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_BYTE_INSERTION_H_
