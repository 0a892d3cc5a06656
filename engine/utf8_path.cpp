#include "engine/utf8_path.h"

#include <optional>

#include "engine/codec.h"

namespace brindlewick {

#ifdef _WIN32

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return ToUtf8(std::u16string(native.begin(), native.end()));
}

std::filesystem::path PathOfUtf8(std::string_view text) {
  const std::optional<std::u16string> characters = FromUtf8(text);
  const std::u16string wide = characters ? *characters : DecodeAnsi(text);
  return std::wstring(wide.begin(), wide.end());
}

#else

std::string Utf8OfPath(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path PathOfUtf8(std::string_view text) { return std::string(text); }

#endif

}  // namespace brindlewick
