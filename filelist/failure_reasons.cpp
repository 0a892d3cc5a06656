/*
 * Turns errors from listing folders and reaching names into words for a user. It tests them
 * against portable std::errc conditions, which matches generic codes and Windows-category codes
 * alike.
 */
#include "filelist/failure_reasons.h"

namespace brindlewick {
namespace {

// Both the access and the privilege condition are reported to the user as a denial.
bool IsPermissionDenied(std::error_code error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

}  // namespace

std::string FolderListingReason(std::error_code error) {
  if (IsPermissionDenied(error)) return "permission to list the folder is denied";
  if (error == std::errc::no_such_file_or_directory) return "the folder does not exist";
  if (error == std::errc::not_a_directory) return "it is not a folder";
  // Any other failure falls back to the error's own message after a fixed prefix.
  return "the folder cannot be listed: " + error.message();
}

std::string FileLookupReason(std::error_code error) {
  if (IsPermissionDenied(error)) return "permission to reach the file is denied";
  return "the file cannot be reached: " + error.message();
}

// A link loop counts as absence, alongside a missing name or a non-folder on the way.
bool IsNothingThere(std::error_code error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::too_many_symbolic_link_levels;
}

}  // namespace brindlewick
