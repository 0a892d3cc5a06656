#include "filelist/name_characters.h"

#include <optional>
#include <string_view>

#include "engine/codec.h"
#include "engine/platform.h"

namespace brindlewick {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code points of UTF-16 text; a lone surrogate stays a code point of its own.
std::u32string CodePoints(std::u16string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      characters.push_back(0x10000 + ((char32_t{text[i]} - 0xD800) << 10) +
                           (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else {
      characters.push_back(text[i]);
    }
  }
  return characters;
}

// The UTF-16 text of a name: a Windows name's own; a POSIX name's bytes
// read as UTF-8 when they are, otherwise as ANSI.
template <typename Char>
std::u16string Utf16OfName(std::basic_string_view<Char> name) {
  if constexpr (kWindows) {
    return std::u16string(name.begin(), name.end());
  } else {
    const std::optional<std::u16string> utf8 = FromUtf8(name);
    return utf8 ? *utf8 : DecodeAnsi(name);
  }
}

}  // namespace

std::u32string NameCharacters(NativeName name) { return CodePoints(Utf16OfName(name)); }

}  // namespace brindlewick
