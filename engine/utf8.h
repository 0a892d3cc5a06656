#ifndef BRINDLEWICK_ENGINE_UTF8_H_
#define BRINDLEWICK_ENGINE_UTF8_H_

#include <array>
#include <cstddef>

namespace brindlewick {

// UTF-8 as sources hold it. A character is a valid UTF-8 sequence: no
// overlong form, no surrogate, nothing above U+10FFFF. A byte that begins
// no valid character is a character of its own.

// What Utf8CharacterLength answers for bytes that begin a valid character
// but end before it does.
inline constexpr std::size_t kUnfinishedUtf8 = 5;

// How many bytes the valid character at the front of bytes[0, size) takes
// (1 to 4); 0 when the first byte begins no valid character; or
// kUnfinishedUtf8 when the bytes could still become one. size > 0.
inline std::size_t Utf8CharacterLength(const unsigned char* bytes, std::size_t size) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The bounds of the second byte, which rule out overlong forms,
  // surrogates and what lies beyond U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == size) return kUnfinishedUtf8;
    if (bytes[i] < low || bytes[i] > high) return 0;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

// Follows the bytes of a text as they come, block by block, and tells
// whether they are valid UTF-8 so far and whether a character of several
// bytes has come. The bytes are judged 64 at a time, ASCII and other
// characters alike.
class Utf8Scan {
 public:
  // The next bytes of the text.
  void Feed(const char* data, std::size_t size);
  // The text has ended: a character it left unfinished makes it invalid.
  void Finish();

  bool invalid() const { return invalid_; }
  bool multibyte() const { return multibyte_; }

 private:
  // Judges the whole windows of 64 bytes of bytes[at, size), from a
  // character's first byte; answers where the rest begins, a character's
  // first byte too.
  std::size_t PassWindows(const unsigned char* bytes, std::size_t at, std::size_t size);

  bool invalid_ = false;
  bool multibyte_ = false;
  // The first bytes of a character that the end of the last block cut.
  std::array<unsigned char, 4> unfinished_{};
  std::size_t unfinished_size_ = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UTF8_H_
