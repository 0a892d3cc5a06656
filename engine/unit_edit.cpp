/*
 * Turns an EditRequest into a UnitEdit in the units of the text being edited: 16-bit units for
 * wide text, bytes for narrow text. Both paths first validate the request, then encode Text, and
 * encode Characters only for the modes that look for characters. Narrow edits are encoded in
 * OutputEncodingOf(source), which must hold every character exactly when it is ANSI.
 * EncodingMatters and CountingAfterRevision let a caller decide, once more bytes reveal a
 * different encoding, whether the edit built so far still holds or must start over.
 */
#include "engine/unit_edit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/codec.h"

namespace brindlewick {
namespace {

// Passed as `what` to UnwritableReason and the encoders, so that an error names the part of the
// request that failed.
constexpr char kText[] = "the text to insert";
constexpr char kCharacters[] = "the characters to look for";

// The only modes for which Characters is checked and encoded; for the others it is ignored.
bool LooksForCharacters(LineEditMode mode) {
  return mode == LineEditMode::AfterCharacters || mode == LineEditMode::BeforeCharacters;
}

// Throws std::invalid_argument when the text cannot be written in the
// encoding.
void RequireWritable(std::u16string_view text, TextEncoding output, const char* what) {
  if (std::optional<std::string> reason = UnwritableReason(text, output, what)) {
    throw std::invalid_argument(*reason);
  }
}

void RequireValidRequest(const EditRequest& request) {
  // Casting to int also rejects enum values outside 1 to 5 that were cast from an unchecked
  // number.
  const int mode = static_cast<int>(request.Mode);
  if (mode < 1 || mode > 5) {
    throw std::invalid_argument("there is no line operation number " + std::to_string(mode));
  }
  // Position is read only in AtPosition mode, so a negative value in any other mode passes.
  if (request.Mode == LineEditMode::AtPosition && request.Position < 0) {
    throw std::invalid_argument("the character position " + std::to_string(request.Position) +
                                " is negative");
  }
  // UTF-8 holds every character, so what it cannot hold is no character.
  RequireWritable(request.Text, TextEncoding::Utf8, kText);
  if (LooksForCharacters(request.Mode))
    RequireWritable(request.Characters, TextEncoding::Utf8, kCharacters);
}

template <typename Unit, typename Encode>
UnitEdit<Unit> UnitEditOf(const EditRequest& request, CharacterRule counting, Encode encode) {
  // Validation comes before any encoding, so an invalid request throws before encode is ever
  // called.
  RequireValidRequest(request);
  UnitEdit<Unit> edit;
  edit.operation = request.Mode;
  edit.line_breaks = request.LineBreaks;
  edit.text = encode(request.Text, kText);
  // The cast to unsigned happens only after a negative Position has been rejected; other modes
  // store 0.
  edit.position =
      request.Mode == LineEditMode::AtPosition ? static_cast<std::uint64_t>(request.Position) : 0;
  edit.counting = counting;
  if (LooksForCharacters(request.Mode)) edit.characters = encode(request.Characters, kCharacters);
  return edit;
}

}  // namespace

// Wide text needs no conversion: the text is copied as it is, and each 16-bit unit counts as one
// character.
UnitEdit<char16_t> WideUnitEdit(const EditRequest& request) {
  return UnitEditOf<char16_t>(
      request, CharacterRule::Unit,
      [](std::u16string_view text, const char*) { return std::u16string(text); });
}

UnitEdit<char> NarrowUnitEdit(const EditRequest& request, TextEncoding source) {
  const TextEncoding output = OutputEncodingOf(source);
  // ANSI counts one byte per character, ASCII uses AsciiSoFar, and every other source counts UTF-8
  // characters.
  const CharacterRule counting = source == TextEncoding::Ansi    ? CharacterRule::Unit
                                 : source == TextEncoding::Ascii ? CharacterRule::AsciiSoFar
                                                                 : CharacterRule::Utf8;
  return UnitEditOf<char>(request, counting, [output](std::u16string_view text, const char* what) {
    // UTF-8 needs no further check, because RequireValidRequest has already shown the text
    // writable in it. For ANSI, RequireWritable throws first, so the dereference follows that
    // check.
    if (output != TextEncoding::Ansi) return ToUtf8(text);
    RequireWritable(text, output, what);
    return *EncodeAnsiExactly(text);
  });
}

// False only when the mode is not AtPosition and everything written is below 0x80. For example,
// AfterCharacters with Text "ab" and Characters "x" gives false.
bool EncodingMatters(const EditRequest& request) {
  const auto is_ascii = [](std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
  };
  return request.Mode == LineEditMode::AtPosition || !is_ascii(request.Text) ||
         (LooksForCharacters(request.Mode) && !is_ascii(request.Characters));
}

// Rebuilds the edit for `found` and compares the encoded text and characters; any difference gives
// nullopt. Example: counting AsciiSoFar, found UTF-8, identical bytes: same_count holds, and Utf8
// counting goes on. Throws if `found` cannot hold the text.
std::optional<CharacterRule> CountingAfterRevision(const EditRequest& request,
                                                   const UnitEdit<char>& edit,
                                                   CharacterRule counting, TextEncoding found) {
  const UnitEdit<char> revised = NarrowUnitEdit(request, found);
  // Until a byte above 127 came, every character counted was one byte.
  const bool same_count = request.Mode != LineEditMode::AtPosition ||
                          revised.counting == counting || counting == CharacterRule::AsciiSoFar;
  if (revised.text != edit.text || revised.characters != edit.characters || !same_count) {
    return std::nullopt;
  }
  return revised.counting;
}

}  // namespace brindlewick
