#include "filelist/name_characters.h"

#include <optional>
#include <string_view>

#include "engine/codec.h"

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

}  // namespace

std::u32string NameCharacters(NativeName name) {
#ifdef _WIN32
  return CodePoints(std::filesystem::path(name).u16string());
#else
  const std::optional<std::u16string> utf8 = FromUtf8(name);
  return CodePoints(utf8 ? *utf8 : DecodeAnsi(name));
#endif
}

}  // namespace brindlewick
