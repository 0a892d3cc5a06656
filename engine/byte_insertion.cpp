#include "engine/byte_insertion.h"

#include <bit>

// Compiled apart from its callers, which are large: the loop keeps its
// values in registers whatever surrounds the call, once a block.

namespace brindlewick {
namespace {

#ifdef BRINDLEWICK_HAVE_SSE2
void Copy32(char* to, const char* from) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
}
#endif

}  // namespace

std::size_t ByteInsertion::Put(const char* data, std::size_t size, ByteWriter& out) const {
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

}  // namespace brindlewick
