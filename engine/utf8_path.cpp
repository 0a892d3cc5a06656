/*
 * Converts between filesystem paths and UTF-8 text: on Windows through UTF-16 with the codec's
 * conversions, elsewhere by copying the native bytes unchanged.
 */
#include "engine/utf8_path.h"

#include <optional>

#include "engine/codec.h"
#include "engine/platform.h"

namespace brindlewick {

std::string Utf8OfPath(const std::filesystem::path& path) {
  const NativeText& native = path.native();
  if constexpr (kWindows) return ToUtf8(std::u16string(native.begin(), native.end()));
  return std::string(native.begin(), native.end());
}

std::filesystem::path PathOfUtf8(std::string_view text) {
  if constexpr (kWindows) {
    const std::optional<std::u16string> characters = FromUtf8(text);
    // Text that FromUtf8 rejects is decoded as ANSI instead, so every input yields some path.
    const std::u16string wide = characters ? *characters : DecodeAnsi(text);
    return std::wstring(wide.begin(), wide.end());
  }
  return std::string(text);
}

}  // namespace brindlewick
