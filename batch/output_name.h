#ifndef BRINDLEWICK_BATCH_OUTPUT_NAME_H_
#define BRINDLEWICK_BATCH_OUTPUT_NAME_H_

#include <filesystem>

namespace brindlewick {

// The file name of a path: everything after its last separator (on
// Windows "/" as well as the backslash, and a drive's colon), or the whole
// path when it has none ("dir/" gives the empty name).
std::filesystem::path FileNameOfPath(const std::filesystem::path& path);

// The name an output takes: the source's file name up to its last ".",
// then ".txt" ("report.csv" -> "report.txt", "archive.2021.log" ->
// "archive.2021.txt", ".profile" -> ".txt", "name." -> "name.txt"). A
// name without "." keeps all of it: "README" -> "README.txt".
std::filesystem::path OutputFileName(const std::filesystem::path& source);

// The output folder, one separator (added even when the folder already
// ends in one) and OutputFileName(source).
std::filesystem::path OutputPath(const std::filesystem::path& output_folder,
                                 const std::filesystem::path& source);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_OUTPUT_NAME_H_
