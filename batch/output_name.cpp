/*
 * Derives an output's name and path from a source by string work on the native text alone, without
 * asking the file system.
 */
#include "batch/output_name.h"

#include <string>

#include "engine/platform.h"

namespace brindlewick {

std::filesystem::path FileNameOfPath(const std::filesystem::path& path) {
  const NativeText& whole = path.native();
  // Searching from the end means a dot in a folder, as in "in.d/README", never reaches the
  // extension step.
  const std::size_t separator = whole.find_last_of(kNameEnds);
  return separator == NativeText::npos ? whole : whole.substr(separator + 1);
}

std::filesystem::path OutputFileName(const std::filesystem::path& source) {
  NativeText name = FileNameOfPath(source).native();
  const std::size_t dot = name.rfind('.');
  // Only the last dot counts: "archive.2021.log" keeps "archive.2021", and ".profile" becomes
  // empty before ".txt" is added.
  if (dot != NativeText::npos) name.resize(dot);
  return name + std::filesystem::path(".txt").native();
}

std::filesystem::path OutputPath(const std::filesystem::path& output_folder,
                                 const std::filesystem::path& source) {
  // The folder's own end is not looked at, so "/out/" gives "/out//a.txt".
  return output_folder.native() + kNativeSeparator + OutputFileName(source).native();
}

}  // namespace brindlewick
