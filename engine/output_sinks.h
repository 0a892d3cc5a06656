#ifndef BRINDLEWICK_ENGINE_OUTPUT_SINKS_H_
#define BRINDLEWICK_ENGINE_OUTPUT_SINKS_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/codec.h"
#include "engine/file_system.h"

namespace brindlewick {

// Where edited text goes: a sink of units takes them with Put(data,
// count), in order.
template <typename Sink, typename Unit>
concept UnitSink = requires(Sink& sink, const Unit* data, std::size_t count) {
  sink.Put(data, count);
};

// A sink of bytes that also lets a writer fill room at its end directly:
// RoomFor(bytes) gives a place at its end where that many bytes may be
// written, and Advance(count) then keeps the first count of them, with
// nothing put between the two. The line edit of narrow text writes into
// such a sink with whole-vector copies (ByteInsertion).
template <typename Sink>
concept ByteRoomSink = UnitSink<Sink, char> && requires(Sink& sink, std::size_t bytes) {
  { sink.RoomFor(bytes) } -> std::same_as<char*>;
  sink.Advance(bytes);
};

// Bytes, gathered into large writes: to the end of an OutputFile, which
// must outlive the writer, or to a function that takes them in order.
// Flush before the output is committed.
class ByteWriter {
 public:
  using Destination = std::function<void(std::span<const char>)>;

  explicit ByteWriter(OutputFile& file);
  explicit ByteWriter(Destination destination);

  void Put(const char* data, std::size_t count) {
    if (count > kCapacity - used_) {
      PutLarge(data, count);
    } else if (count <= 2) {  // inserted texts and line breaks: no library call
      if (count > 0) {
        buffer_[used_] = data[0];
        buffer_[used_ + count - 1] = data[count - 1];
      }
      used_ += count;
    } else {
      std::memcpy(buffer_.get() + used_, data, count);
      used_ += count;
    }
  }
  // Room at the end of the buffer for up to wanted bytes, and for at least
  // min(wanted, 8); Advance says how many were filled.
  char* Room(std::size_t wanted, std::size_t& granted);
  void Advance(std::size_t count) { used_ += count; }
  // Room for at least `bytes` (a few kilobytes at most) at the end of the
  // buffer, all of which may be written; Advance says how many count.
  char* RoomFor(std::size_t bytes) {
    if (kCapacity - used_ < bytes) Flush();
    return buffer_.get() + used_;
  }
  void Flush();
  // Drops what is buffered, for an output that starts again.
  void Discard() {
    used_ = 0;
    flushed_ = 0;
  }
  // How many bytes were put since the writer was made or last discarded.
  std::uint64_t put() const { return flushed_ + used_; }

 private:
  static constexpr std::size_t kCapacity = std::size_t{1} << 20;

  void PutLarge(const char* data, std::size_t count);

  Destination destination_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t flushed_ = 0;
};

// Thrown by an AnsiEncoder on a character the code page cannot hold.
struct NeedsWideOutput {};

// 16-bit text written as ANSI bytes. A character that ANSI cannot hold
// throws NeedsWideOutput.
class AnsiEncoder {
 public:
  explicit AnsiEncoder(ByteWriter& writer) : writer_(writer) {}
  void Put(const char16_t* data, std::size_t count);

 private:
  ByteWriter& writer_;
};

// 16-bit text written as UTF-16 little-endian bytes.
class Utf16Encoder {
 public:
  explicit Utf16Encoder(ByteWriter& writer) : writer_(writer) {}
  void Put(const char16_t* data, std::size_t count);
  void PutByteOrderMark();

 private:
  ByteWriter& writer_;
};

// Units appended to a string; room at its end as ByteRoomSink says.
template <typename Unit>
class StringSink {
 public:
  explicit StringSink(std::basic_string<Unit>& out) : out_(out) {}
  void Put(const Unit* data, std::size_t count) { out_.append(data, count); }
  Unit* RoomFor(std::size_t count) {
    room_start_ = out_.size();
    out_.resize(room_start_ + count);
    return out_.data() + room_start_;
  }
  void Advance(std::size_t count) { out_.resize(room_start_ + count); }

 private:
  std::basic_string<Unit>& out_;
  std::size_t room_start_ = 0;  // where the room RoomFor gave begins
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_OUTPUT_SINKS_H_
