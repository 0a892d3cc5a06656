#ifndef BRINDLEWICK_FILELIST_FAILURE_REASONS_H_
#define BRINDLEWICK_FILELIST_FAILURE_REASONS_H_

#include <string>
#include <system_error>

namespace brindlewick {

// Why a folder could not be listed, in words for a user.
std::string FolderListingReason(std::error_code error);

// Why a name that a folder lists could not be reached, in words for a user.
std::string FileLookupReason(std::error_code error);

// True when the failure says that nothing is there: the name is missing,
// a link leads nowhere or round in a loop, or a folder on the way is not
// a folder.
bool IsNothingThere(std::error_code error);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FAILURE_REASONS_H_
