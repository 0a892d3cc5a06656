#include "filelist/wildcard_pattern.h"

#include <string_view>

namespace brindlewick {
namespace {

// Lower case for ASCII and Latin-1 capitals (but the multiplication sign).
char32_t FoldCase(char32_t character) {
  if (character >= U'A' && character <= U'Z') return character + 0x20;
  if (character >= 0xC0 && character <= 0xDE && character != 0xD7) return character + 0x20;
  return character;
}

std::u32string Folded(std::u32string characters) {
  for (char32_t& character : characters) character = FoldCase(character);
  return characters;
}

// Whether the whole name matches the whole pattern. A star first tries to
// match nothing; on a mismatch the last star takes one more character.
bool WildcardMatch(std::u32string_view pattern, std::u32string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::u32string_view::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

constexpr std::u32string_view kAnyExtension = U".*";

}  // namespace

WildcardPattern::WildcardPattern(const std::filesystem::path& pattern)
    : pattern_(Folded(NameCharacters(pattern.native()))),
      matches_every_name_(pattern_ == U"*" || pattern_ == U"*.*") {}

bool WildcardPattern::Matches(NativeName name) const {
  if (matches_every_name_) return true;
  const std::u32string folded = Folded(NameCharacters(name));
  if (WildcardMatch(pattern_, folded)) return true;
  const std::u32string_view pattern = pattern_;
  return pattern.ends_with(kAnyExtension) &&
         WildcardMatch(pattern.substr(0, pattern.size() - kAnyExtension.size()), folded);
}

}  // namespace brindlewick
