/*
 * Converts text between UTF-16 strings and two byte forms: a lossless Windows-1252 code page and
 * UTF-8. The ANSI functions all go through DecodeAnsiByte and EncodeAnsiByte, which consult
 * kHighControlRange only for bytes 0x80 to 0x9F. UTF-8 decoding runs through DecodeUtf8Into, which
 * takes each character's length from Utf8CharacterLength in utf8.h and hands every invalid byte to
 * a callback: FromUtf8's callback gives up, and DecodeUtf8's writes U+FFFD and goes on. ToUtf8
 * joins surrogate pairs into code points before AppendUtf8 writes their bytes.
 */
#include "engine/codec.h"

#include <array>

#include "engine/utf8.h"

namespace brindlewick {
namespace {

// The characters of bytes 0x80 to 0x9F; every other byte stands for the
// character of the same value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Written by DecodeUtf8 for a stray byte and by ToUtf8 for a lone surrogate.
constexpr char16_t kReplacementCharacter = 0xFFFD;

// Picks the shortest form by range. For example, U+00E9 is below 0x800, so it gives 0xC0 | (0xE9
// >> 6) = 0xC3 and then 0x80 | (0xE9 & 0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t code_point) {
  // The cast keeps the low eight bits; every value built below fits in them.
  auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

// For example, U+1F600 less 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and then 0xDC00
// + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
  } else {
    code_point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
  }
}

// The code point of the valid UTF-8 character of the given length at bytes.
char32_t Utf8CodePoint(const unsigned char* bytes, std::size_t length) {
  // A lead byte of length 2, 3 or 4 keeps 0x1F, 0x0F or 0x07 of its bits. A single byte is taken
  // whole, because 0x7F >> 1 would clear bit 6.
  char32_t code_point = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
  // Each continuation byte adds six bits. For C3 A9, 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 = 0xE9.
  for (std::size_t k = 1; k < length; ++k) code_point = (code_point << 6) | (bytes[k] & 0x3F);
  return code_point;
}

// Decodes UTF-8, handing each invalid byte to invalid_byte, which answers
// false to give up.
template <typename InvalidByte>
bool DecodeUtf8Into(std::u16string& text, std::string_view utf8, InvalidByte invalid_byte) {
  // The text never has more units than the input has bytes: a character of four bytes makes two
  // units, and an invalid byte makes one.
  text.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8CharacterLength(bytes + i, utf8.size() - i);
    // A zero length and an unfinished character at the end are both treated byte by byte as
    // invalid.
    if (length == 0 || length == kUnfinishedUtf8) {
      if (!invalid_byte()) return false;
      // Skipping just one byte lets the next byte start a character of its own: in
      // "a\xE9\xC3\xA9", the \xC3\xA9 after the stray byte still decodes to é.
      ++i;
      continue;
    }
    AppendUtf16(text, Utf8CodePoint(bytes + i, length));
    i += length;
  }
  return true;
}

}  // namespace

// Bytes outside 0x80 to 0x9F map to the character of the same value, for example 0xE9 to U+00E9.
char16_t DecodeAnsiByte(unsigned char byte) noexcept {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
  return byte;
}

std::optional<unsigned char> EncodeAnsiByte(char16_t character) noexcept {
  // Characters 0x80 to 0x9F fall through to the table. So U+0081 finds its byte at index 1, but
  // U+0080 gets no byte.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  // A linear search of the 32 entries.
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::u16string DecodeAnsi(std::string_view bytes) {
  // Each byte makes exactly one unit, so the size is known up front.
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text[i] = DecodeAnsiByte(static_cast<unsigned char>(bytes[i]));
  }
  return text;
}

std::string EncodeAnsi(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character with no byte becomes '?', so the output always has one byte per unit.
    bytes[i] = static_cast<char>(EncodeAnsiByte(text[i]).value_or('?'));
  }
  return bytes;
}

// Gives up at the first character with no byte.
std::optional<std::string> EncodeAnsiExactly(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::optional<unsigned char> byte = EncodeAnsiByte(text[i]);
    if (!byte) return std::nullopt;
    bytes[i] = static_cast<char>(*byte);
  }
  return bytes;
}

std::optional<std::u16string> FromUtf8(std::string_view utf8) {
  std::u16string text;
  // The callback answers false, so the first invalid byte ends the decoding with nothing.
  if (!DecodeUtf8Into(text, utf8, [] { return false; })) return std::nullopt;
  return text;
}

std::u16string DecodeUtf8(std::string_view utf8) {
  std::u16string text;
  // The callback writes U+FFFD into the same text at the bad byte's place and answers true, so
  // decoding goes on.
  DecodeUtf8Into(text, utf8, [&text] {
    text.push_back(kReplacementCharacter);
    return true;
  });
  return text;
}

std::string ToUtf8(std::u16string_view text) {
  std::string utf8;
  // Every unit makes at least one byte.
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code_point = text[i];
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low half is
    // consumed with it.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      code_point = kReplacementCharacter;
    }
    AppendUtf8(utf8, code_point);
  }
  return utf8;
}

}  // namespace brindlewick
