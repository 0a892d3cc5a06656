/*
 * Turns units into bytes for output. ByteWriter gathers bytes in one buffer and hands them, in
 * order, to its destination; the encoders ask it for room with Room, fill that room in place and
 * keep it with Advance. AnsiEncoder copies ASCII runs eight units at a time where SSE2 is there
 * and throws NeedsWideOutput at the first unit it cannot write.
 */
#include "engine/output_sinks.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/simd.h"

namespace brindlewick {
namespace {

// Units written unchanged as their own byte, with no call to EncodeAnsiByte.
bool IsOwnAnsiByte(char16_t unit) { return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF); }

// Writes the leading units of data[0, count) that are plain ASCII, eight at
// a time, and answers how many it wrote.
std::size_t PutAsciiRun([[maybe_unused]] const char16_t* data, [[maybe_unused]] std::size_t count,
                        [[maybe_unused]] char* out) {
  std::size_t done = 0;
#ifdef BRINDLEWICK_HAVE_SSE2
  const __m128i non_ascii_bits = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; done + 8 <= count; done += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + done));
    const __m128i high = _mm_and_si128(units, non_ascii_bits);
    // A unit ANDed with 0xFF80 is zero only below 0x80, so a full mask means all eight are ASCII
    // and the saturating pack copies them unchanged.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(units, units));
  }
#endif
  return done;
}

}  // namespace

ByteWriter::ByteWriter(OutputFile& file)
    : ByteWriter([&file](std::span<const char> bytes) { file.Write(bytes); }) {}

ByteWriter::ByteWriter(Destination destination)
    : destination_(std::move(destination)),
      buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

char* ByteWriter::Room(std::size_t wanted, std::size_t& granted) {
  // Flushing when fewer than min(wanted, 8) bytes are free grants at least one byte, or two for
  // UTF-16, so the callers' loops always progress.
  if (kCapacity - used_ < std::min<std::size_t>(wanted, 8)) Flush();
  granted = std::min(wanted, kCapacity - used_);
  return buffer_.get() + used_;
}

void ByteWriter::Flush() {
  if (used_ > 0) destination_({buffer_.get(), used_});
  flushed_ += used_;
  used_ = 0;
}

void ByteWriter::PutLarge(const char* data, std::size_t count) {
  Flush();
  // Buffered bytes went first, so order holds.
  if (count >= kCapacity) {
    destination_({data, count});
    flushed_ += count;
  } else {
    std::memcpy(buffer_.get(), data, count);
    used_ = count;
  }
}

void AnsiEncoder::Put(const char16_t* data, std::size_t count) {
  while (count > 0) {
    std::size_t room = 0;
    char* out = writer_.Room(count, room);
    for (std::size_t i = 0; i < room; ++i) {
      // The loop's ++i then passes the unit handled below.
      i += PutAsciiRun(data + i, room - i, out + i);
      if (i == room) break;
      const char16_t unit = data[i];
      if (IsOwnAnsiByte(unit)) {
        out[i] = static_cast<char>(unit);
        continue;
      }
      const std::optional<unsigned char> byte = EncodeAnsiByte(unit);
      if (!byte) throw NeedsWideOutput{};
      out[i] = static_cast<char>(*byte);
    }
    writer_.Advance(room);
    data += room;
    count -= room;
  }
}

void Utf16Encoder::Put(const char16_t* data, std::size_t count) {
  while (count > 0) {
    std::size_t room = 0;
    char* out = writer_.Room(count * 2, room);
    // With 5 bytes free and 3 units, 2 units go in; the next Room flushes, as 1 byte is fewer than
    // 2.
    const std::size_t units = room / 2;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, data, units * 2);
    } else {
      for (std::size_t i = 0; i < units; ++i) {
        out[2 * i] = static_cast<char>(data[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(data[i] >> 8);
      }
    }
    writer_.Advance(units * 2);
    data += units;
    count -= units;
  }
}

void Utf16Encoder::PutByteOrderMark() {
  constexpr char16_t kByteOrderMark = 0xFEFF;
  Put(&kByteOrderMark, 1);
}

}  // namespace brindlewick
