#ifndef BRINDLEWICK_ENGINE_TEXT_ENCODING_H_
#define BRINDLEWICK_ENGINE_TEXT_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"

namespace brindlewick {

// How a source file holds its text. A file that starts with FF FE is UTF-16
// little-endian, one that starts with FE FF UTF-16 big-endian, whatever the
// EncodingRule. Under EncodingRule::Auto, any other file is
//   Utf8WithMark  when it starts with EF BB BF;
//   Utf8          when its bytes are valid UTF-8 (utf8.h) and hold a
//                 character of several bytes;
//   Ascii         when no byte is above 127 (the empty file included);
//   Ansi          otherwise: Windows-1252, byte for byte (codec.h).
// EncodingRule::Ansi makes every such file Ansi, and EncodingRule::Utf8
// makes it Utf8WithMark or Utf8 by its first bytes alone. A byte-order
// mark is not part of the text.
enum class TextEncoding { Ansi, Ascii, Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// The byte-order mark of UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True for the two UTF-16 encodings.
inline bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

// The encoding in which what is inserted into a source with no byte above
// 127 is written: the platform's own narrow encoding.
inline constexpr TextEncoding kAsciiOutputEncoding =
    kWindows ? TextEncoding::Ansi : TextEncoding::Utf8;

// The encoding in which the edited text of a source is written: UTF-8
// sources stay UTF-8 (with their mark), ANSI ones ANSI, ASCII ones take
// kAsciiOutputEncoding. UTF-16 sources are written as ANSI, or as UTF-16
// little-endian with a byte-order mark when ANSI cannot hold their text.
TextEncoding OutputEncodingOf(TextEncoding source);

// Why a text cannot be written in an encoding, in words fit for a user
// that name the character and what holds it (such as "the text to
// insert"); nothing when it can. UTF-16 holds every 16-bit unit; UTF-8 every character but no half
// of a surrogate pair; ANSI only the 256 characters of its code page.
std::optional<std::string> UnwritableReason(std::u16string_view text, TextEncoding output,
                                            std::string_view what);

// The text of bytes in an encoding that is not UTF-16, without a
// byte-order mark: ANSI byte for byte, the others as UTF-8 (DecodeUtf8).
std::u16string DecodeNarrowText(std::string_view bytes, TextEncoding encoding);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TEXT_ENCODING_H_
