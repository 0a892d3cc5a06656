/*
 * Splits a path's UTF-8 text into characters and marks control characters and undecodable bytes.
 * Only when something is marked does it rebuild the name in single quotes, with each marked run
 * written as a $'...' block. Pieces feeds ShownName, and Escaped renders each byte of a marked
 * piece.
 */
#include "cli/shown_name.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/codec.h"
#include "engine/utf8_path.h"

namespace brindlewick {
namespace {

// One character of a name: a whole UTF-8 sequence, or one byte that does
// not begin one.
struct NamePiece {
  std::string_view bytes;
  bool is_control;
};

// Length comes from the lead byte alone, and a stray continuation byte (0x80 to 0xBF) also gives
// 2. Whether the sequence is valid is left to the decode in Pieces; substr clamps a sequence cut
// short at the end.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

std::vector<NamePiece> Pieces(std::string_view text) {
  std::vector<NamePiece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view sequence =
        text.substr(at, Utf8Length(static_cast<unsigned char>(text[at])));
    const std::optional<std::u16string> decoded = FromUtf8(sequence);
    // One UTF-16 unit is a basic-plane character whose code can be tested; two units are a
    // surrogate pair.
    if (decoded && decoded->size() == 1) {
      pieces.push_back({sequence, IsControlCharacter(decoded->front())});
      at += sequence.size();
    } else if (decoded) {  // outside the basic plane: no control character
      pieces.push_back({sequence, false});
      at += sequence.size();
    } else {
      pieces.push_back({text.substr(at, 1), true});
      ++at;
    }
  }
  return pieces;
}

// A byte inside $'...': a C escape where there is one, else three octal
// digits.
std::string Escaped(unsigned char byte) {
  constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
  constexpr std::string_view kLetters = "abtnvfr";
  const std::size_t named = kNamed.find(static_cast<char>(byte));
  // For example, a tab is found at index 2 and becomes \t.
  if (named != std::string_view::npos) return {'\\', kLetters[named]};
  // Three octal digits from the top down: 0x1B gives 0, 3, 3 (\033) and 0xFF gives 3, 7, 7 (\377).
  return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
          static_cast<char>('0' + (byte & 7))};
}

}  // namespace

std::string ShownName(const std::filesystem::path& path) {
  std::string text = Utf8OfPath(path);
  if (text.empty()) return "''";
  const std::vector<NamePiece> pieces = Pieces(text);
  if (std::none_of(pieces.begin(), pieces.end(),
                   [](const NamePiece& piece) { return piece.is_control; })) {
    return text;
  }
  std::string shown = "'";
  bool in_escapes = false;
  for (const NamePiece& piece : pieces) {
    if (piece.is_control) {
      // The ' ends the plain quoted part and $' opens an escape run. A name that begins with a
      // control character therefore starts with an empty '', as ls prints it.
      if (!in_escapes) shown += "'$'";
      in_escapes = true;
      for (const char byte : piece.bytes) shown += Escaped(static_cast<unsigned char>(byte));
      continue;
    }
    // This '' closes the escape run and reopens plain quoting.
    if (in_escapes) shown += "''";
    in_escapes = false;
    // A quote inside plain quoting closes it, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    shown += piece.bytes == "'" ? std::string_view("'\\''") : piece.bytes;
  }
  // The final quote also closes a trailing escape run, as in 'caf\xC3\xA9'$'\n'.
  return shown + "'";
}

}  // namespace brindlewick
