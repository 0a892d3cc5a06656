#ifndef BRINDLEWICK_ENGINE_CODEC_H_
#define BRINDLEWICK_ENGINE_CODEC_H_

#include <optional>
#include <string>
#include <string_view>

namespace brindlewick {

// The ANSI code page is Windows-1252, made lossless: the five bytes that
// 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// characters of the same value. Every byte decodes to one character, and
// every such character encodes back to its byte.

// The character that an ANSI byte stands for.
char16_t DecodeAnsiByte(unsigned char byte) noexcept;

// The ANSI byte of a character, or nothing when the code page has none.
std::optional<unsigned char> EncodeAnsiByte(char16_t character) noexcept;

// The text of ANSI bytes, one character per byte.
std::u16string DecodeAnsi(std::string_view bytes);

// The ANSI bytes of a text; a character the code page cannot hold becomes "?".
std::string EncodeAnsi(std::u16string_view text);

// The ANSI bytes of a text, or nothing when any character cannot be held.
std::optional<std::string> EncodeAnsiExactly(std::u16string_view text);

// Text from and to UTF-8. FromUtf8 gives nothing for malformed input;
// ToUtf8 writes U+FFFD for a lone surrogate.
std::optional<std::u16string> FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// The text of UTF-8 bytes, for showing them: a byte that begins no valid
// character (utf8.h) reads as U+FFFD.
std::u16string DecodeUtf8(std::string_view utf8);

// The halves of a surrogate pair.
inline bool IsHighSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_CODEC_H_
