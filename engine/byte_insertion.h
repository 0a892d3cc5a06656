#ifndef BRINDLEWICK_ENGINE_BYTE_INSERTION_H_
#define BRINDLEWICK_ENGINE_BYTE_INSERTION_H_

#include <array>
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
  std::size_t Put(const char* data, std::size_t size, ByteWriter& out) const;

 private:
  // Put at each width.
  std::size_t Put16(const char* data, std::size_t size, ByteWriter& out) const;
  std::size_t Put32(const char* data, std::size_t size, ByteWriter& out) const;
  std::size_t Put64(const char* data, std::size_t size, ByteWriter& out) const;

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

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_BYTE_INSERTION_H_
