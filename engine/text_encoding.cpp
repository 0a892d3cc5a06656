/*
 * Chooses the encoding an edited source is written in, and explains in a message fit for a user
 * why a text cannot be written in a given encoding. UnwritableReason scans the UTF-16 units,
 * pairing surrogates as it goes. It names the first unwritable character through CharacterName and
 * CodePointNumber.
 */
#include "engine/text_encoding.h"

#include <cstdio>

#include "engine/codec.h"

namespace brindlewick {
namespace {

// U+03A9.
std::string CodePointNumber(char32_t code_point) {
  char number[16];
  // Pads to at least four hex digits: 0x3A9 prints as U+03A9, and 0x1F600 prints as U+1F600.
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code_point));
  return number;
}

// "Ω" (U+03A9); a control character by its number alone.
std::string CharacterName(std::u16string_view character, char32_t code_point) {
  if (code_point < 0xA0) return CodePointNumber(code_point);
  std::string name = "\"";
  name.append(ToUtf8(character)).append("\" (").append(CodePointNumber(code_point)).append(")");
  return name;
}

}  // namespace

TextEncoding OutputEncodingOf(TextEncoding source) {
  switch (source) {
    case TextEncoding::Ascii:
      return kAsciiOutputEncoding;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithMark:
      return source;
    case TextEncoding::Ansi:
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
      // Both UTF-16 cases fall to ANSI here; choosing UTF-16 output when ANSI cannot hold a text
      // is left to callers such as WriteTextFile.
      break;
  }
  return TextEncoding::Ansi;
}

std::u16string DecodeNarrowText(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::Ansi ? DecodeAnsi(bytes) : DecodeUtf8(bytes);
}

std::optional<std::string> UnwritableReason(std::u16string_view text, TextEncoding output,
                                            std::string_view what) {
  if (IsUtf16(output)) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair =
        IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
    // A lone surrogate is refused for every output but UTF-16, before the ANSI check.
    if (!pair && (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))) {
      return CodePointNumber(text[i]) + " in " + std::string(what) +
             " is half of a surrogate pair, which is no character";
    }
    if (output == TextEncoding::Ansi && (pair || !EncodeAnsiByte(text[i]))) {
      const std::u16string_view character = text.substr(i, pair ? 2 : 1);
      // For the pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Any pair fails under
      // ANSI here.
      const char32_t code_point =
          pair ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00) : text[i];
      return CharacterName(character, code_point) + " in " + std::string(what) +
             " cannot be written: this file's output is Windows-1252, which has no such "
             "character";
    }
    // Skips the low half so that it is not checked again as a lone surrogate.
    if (pair) ++i;
  }
  return std::nullopt;
}

}  // namespace brindlewick
