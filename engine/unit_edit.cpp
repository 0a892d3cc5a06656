#include "engine/unit_edit.h"

#include <stdexcept>
#include <string>

#include "engine/codec.h"

namespace brindlewick {
namespace {

void CheckRequest(const EditRequest& request) {
  const int mode = static_cast<int>(request.Mode);
  if (mode < 1 || mode > 5) {
    throw std::invalid_argument("there is no line operation number " + std::to_string(mode));
  }
  if (request.Mode == LineEditMode::AtPosition && request.Position < 0) {
    throw std::invalid_argument("the character position " + std::to_string(request.Position) +
                                " is negative");
  }
}

template <typename Unit>
UnitEdit<Unit> UnitEditOf(const EditRequest& request, std::basic_string<Unit> text,
                          std::basic_string<Unit> characters) {
  CheckRequest(request);
  UnitEdit<Unit> edit;
  edit.mode = request.Mode;
  edit.text = std::move(text);
  edit.position = request.Mode == LineEditMode::AtPosition
                      ? static_cast<std::uint64_t>(request.Position) : 0;
  edit.characters = std::move(characters);
  return edit;
}

}  // namespace

UnitEdit<char16_t> WideUnitEdit(const EditRequest& request) {
  return UnitEditOf<char16_t>(request, request.Text, request.Characters);
}

UnitEdit<char> AnsiUnitEdit(const EditRequest& request) {
  return UnitEditOf<char>(request, EncodeAnsi(request.Text),
                          EncodeAnsiExactly(request.Characters).value_or(std::string()));
}

}  // namespace brindlewick
