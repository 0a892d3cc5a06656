#ifndef BRINDLEWICK_BATCH_FILE_NAME_CASE_H_
#define BRINDLEWICK_BATCH_FILE_NAME_CASE_H_

#include <filesystem>

namespace brindlewick {

// One spelling for all the spellings of a path that name the same file by
// letter case alone: on Windows, whose file systems take "A.CSV" and
// "a.csv" for one name, the path in upper case as they compare names;
// elsewhere, where letter case makes names differ, the path unchanged.
std::filesystem::path CaseFolded(const std::filesystem::path& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_FILE_NAME_CASE_H_
