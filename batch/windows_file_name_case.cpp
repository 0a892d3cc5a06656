#include "batch/file_name_case.h"

#include <windows.h>

#include <string>

namespace brindlewick {

// Upper case as the file system's own name comparison has it: the same for
// every user's language (no Turkish dotted I), letter by letter.
std::filesystem::path CaseFolded(const std::filesystem::path& path) {
  const std::wstring& name = path.native();
  if (name.empty()) return path;
  std::wstring folded(name.size(), L'\0');
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                                     static_cast<int>(name.size()), folded.data(),
                                     static_cast<int>(folded.size()), nullptr, nullptr, 0);
  if (length <= 0) return path;
  folded.resize(static_cast<std::size_t>(length));
  return folded;
}

}  // namespace brindlewick
