/*
 * Each code point of a name is mapped to its ANSI byte, with "?" for anything the code page lacks.
 * The name is refused when any byte is below 32, from 127 to 159, or "?".
 */
#include "filelist/invalid_chars.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/codec.h"
#include "filelist/name_characters.h"

namespace brindlewick {
namespace {

constexpr unsigned char kQuestionMark = '?';

// The ANSI code a character converts to; "?" when the code page has none.
unsigned char AnsiCode(char32_t character) {
  // A code point beyond the basic plane cannot fit a char16_t, so it counts as "?" and is refused.
  if (character > 0xFFFF) return kQuestionMark;
  return EncodeAnsiByte(static_cast<char16_t>(character)).value_or(kQuestionMark);
}

bool IsInvalidCode(unsigned char code) {
  return code < 32 || (code >= 127 && code <= 159) || code == kQuestionMark;
}

}  // namespace

bool HasInvalidChars(const std::filesystem::path& name) {
  const std::u32string characters = NameCharacters(name.native());
  return std::any_of(characters.begin(), characters.end(),
                     [](char32_t character) { return IsInvalidCode(AnsiCode(character)); });
}

}  // namespace brindlewick
