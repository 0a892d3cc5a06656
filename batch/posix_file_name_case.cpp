/*
 * Leaves paths unchanged, so letter case keeps names apart.
 */
#include "batch/file_name_case.h"

namespace brindlewick {

std::filesystem::path CaseFolded(const std::filesystem::path& path) { return path; }

}  // namespace brindlewick
