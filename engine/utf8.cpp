#include "engine/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/simd.h"
#include "engine/unit_search.h"

namespace brindlewick {
namespace {

#ifdef BRINDLEWICK_HAVE_SSE2
constexpr std::size_t kWindow = 64;

bool IsAsciiWindow(const unsigned char* bytes) {
  const auto load = [bytes](std::size_t from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
  };
  const __m128i any =
      _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
  return _mm_movemask_epi8(any) == 0;
}

// The top kBits bits of 64 bytes as masks: bit k of byte i is bit i of
// masks[k], for k from 8 - kBits to 7.
template <int kBits>
std::array<std::uint64_t, 8> BitMasks(const unsigned char* bytes) {
  std::array<std::uint64_t, 8> masks{};
  for (std::size_t part = 0; part < kWindow / 16; ++part) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    for (int bit = 7; bit >= 8 - kBits; --bit) {
      const auto top_bits = static_cast<std::uint32_t>(_mm_movemask_epi8(chunk));
      masks[static_cast<std::size_t>(bit)] |= std::uint64_t{top_bits} << (16 * part);
      chunk = _mm_add_epi8(chunk, chunk);  // the next bit to the top
    }
  }
  return masks;
}

// Where 64 bytes hold C0 or C1, which would begin overlong forms.
std::uint64_t C0OrC1Mask(const unsigned char* bytes) {
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < kWindow / 16; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const __m128i c0_or_c1 =
        _mm_cmpeq_epi8(_mm_and_si128(chunk, _mm_set1_epi8(static_cast<char>(0xFE))),
                       _mm_set1_epi8(static_cast<char>(0xC0)));
    mask |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(c0_or_c1))} << (16 * part);
  }
  return mask;
}
#endif

}  // namespace

std::size_t Utf8Scan::PassWindows([[maybe_unused]] const unsigned char* bytes, std::size_t at,
                                  [[maybe_unused]] std::size_t size) {
#ifdef BRINDLEWICK_HAVE_SSE2
  // What a window leaves to the next: the continuation bytes its last
  // characters still need at the next one's start, and the leads among
  // them whose second byte has narrower bounds.
  std::uint64_t needed = 0;
  std::uint64_t after_e0 = 0, after_ed = 0, after_f0 = 0, after_f4 = 0;
  std::uint64_t leads = 0;
  for (; at + kWindow <= size; at += kWindow) {
    if (needed == 0 && IsAsciiWindow(bytes + at)) {
      // Then likely more: the windows of the ASCII run that follows.
      const std::size_t run = AsciiRunLength(reinterpret_cast<const char*>(bytes + at), size - at);
      at += run / kWindow * kWindow - kWindow;
      continue;
    }
    std::array<std::uint64_t, 8> b = BitMasks<4>(bytes + at);
    const std::uint64_t continuation = b[7] & ~b[6];      // 10xxxxxx
    leads = b[7] & b[6];                                  // 11xxxxxx
    const std::uint64_t lead2 = leads & ~b[5];            // 110xxxxx
    const std::uint64_t lead3 = leads & b[5] & ~b[4];     // 1110xxxx
    std::uint64_t lead4 = leads & b[5] & b[4];            // 1111xxxx, for now
    const std::uint64_t below_a0 = continuation & ~b[5];  // 80 to 9F
    const std::uint64_t below_90 = below_a0 & ~b[4];      // 80 to 8F
    std::uint64_t no_lead = C0OrC1Mask(bytes + at);
    // Some leads bound their second byte more narrowly, ruling out overlong
    // forms, surrogates and what lies beyond U+10FFFF.
    std::uint64_t out_of_bounds = (after_e0 & below_a0) | (after_ed & continuation & ~below_a0) |
                                  (after_f0 & below_90) | (after_f4 & continuation & ~below_90);
    after_e0 = after_ed = after_f0 = after_f4 = 0;
    if ((lead3 | lead4) != 0) {
      // Leads of three and four bytes: their low bits tell those bounds.
      b = BitMasks<8>(bytes + at);
      no_lead |= (lead4 & b[3]) | (lead4 & b[2] & (b[1] | b[0]));  // F8 to FF, F5 to F7
      lead4 &= ~b[3];
      const std::uint64_t e0 = lead3 & ~b[3] & ~b[2] & ~b[1] & ~b[0];
      const std::uint64_t ed = lead3 & b[3] & b[2] & ~b[1] & b[0];
      const std::uint64_t f0 = lead4 & ~b[2] & ~b[1] & ~b[0];
      const std::uint64_t f4 = lead4 & b[2] & ~b[1] & ~b[0];
      out_of_bounds |= (e0 << 1 & below_a0) | (ed << 1 & continuation & ~below_a0) |
                       (f0 << 1 & below_90) | (f4 << 1 & continuation & ~below_90);
      after_e0 = e0 >> 63;
      after_ed = ed >> 63;
      after_f0 = f0 >> 63;
      after_f4 = f4 >> 63;
    }
    const std::uint64_t multibyte = lead2 | lead3 | lead4;
    const std::uint64_t three_or_four = lead3 | lead4;
    needed |= multibyte << 1 | three_or_four << 2 | lead4 << 3;
    if (needed != continuation || no_lead != 0 || out_of_bounds != 0) {
      invalid_ = true;
      return size;
    }
    multibyte_ = multibyte_ || multibyte != 0;
    needed = multibyte >> 63 | three_or_four >> 62 | lead4 >> 61;
  }
  // The last window's last character goes on past it: the bytes after
  // this point are left to the byte-by-byte scan, from its first byte.
  if (needed != 0) at -= kWindow - (63 - static_cast<std::size_t>(std::countl_zero(leads)));
#endif
  return at;
}

void Utf8Scan::Feed(const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = 0;
  if (!invalid_ && unfinished_size_ > 0 && size > 0) {
    // The cut character, completed by the first bytes of this block.
    const std::size_t held = std::exchange(unfinished_size_, 0);
    const std::size_t taken = std::min(size, unfinished_.size() - held);
    std::memcpy(unfinished_.data() + held, bytes, taken);
    const std::size_t length = Utf8CharacterLength(unfinished_.data(), held + taken);
    if (length == kUnfinishedUtf8) {
      unfinished_size_ = held + taken;
      return;
    }
    if (length == 0) {
      invalid_ = true;
      return;
    }
    multibyte_ = true;
    at = length - held;
  }
  if (!invalid_) at = PassWindows(bytes, at, size);
  while (!invalid_ && at < size) {
    at += AsciiRunLength(data + at, size - at);
    if (at == size) break;
    const std::size_t length = Utf8CharacterLength(bytes + at, size - at);
    if (length == kUnfinishedUtf8) {
      unfinished_size_ = size - at;
      std::memcpy(unfinished_.data(), bytes + at, unfinished_size_);
      return;
    }
    if (length == 0) {
      invalid_ = true;
      return;
    }
    multibyte_ = true;
    at += length;
  }
}

void Utf8Scan::Finish() {
  if (unfinished_size_ > 0) invalid_ = true;
  unfinished_size_ = 0;
}

}  // namespace brindlewick
