#include "batch/output_name.h"

#include <string>

namespace brindlewick {

using NativeString = std::filesystem::path::string_type;
constexpr auto kSeparator = std::filesystem::path::preferred_separator;
// What ends a name in a path: "/" everywhere; on Windows the backslash too,
// and the colon after a drive letter ("C:name.csv" names "name.csv" in
// drive C's working folder).
#ifdef _WIN32
constexpr wchar_t kSeparators[] = L"/\\:";
#else
constexpr char kSeparators[] = "/";
#endif

std::filesystem::path FileNameOfPath(const std::filesystem::path& path) {
  const NativeString& whole = path.native();
  const std::size_t separator = whole.find_last_of(kSeparators);
  return separator == NativeString::npos ? whole : whole.substr(separator + 1);
}

std::filesystem::path OutputFileName(const std::filesystem::path& source) {
  NativeString name = FileNameOfPath(source).native();
  const std::size_t dot = name.rfind('.');
  if (dot != NativeString::npos) name.resize(dot);
  return name + std::filesystem::path(".txt").native();
}

std::filesystem::path OutputPath(const std::filesystem::path& output_folder,
                                 const std::filesystem::path& source) {
  return output_folder.native() + kSeparator + OutputFileName(source).native();
}

}  // namespace brindlewick
