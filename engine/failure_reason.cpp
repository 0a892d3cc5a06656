/*
 * Turns a failed file step and its error into the sentence a user sees. Common conditions when
 * opening a source or creating an output get fixed words; every other error gets the step's words
 * followed by error.message().
 */
#include "engine/failure_reason.h"

namespace brindlewick {
namespace {

// what, then the system's own words for the error.
std::string Explained(const char* what, std::error_code error) {
  return std::string(what) + ": " + error.message();
}

std::string OpenSourceReason(std::error_code error) {
  // Comparing with a std::errc matches any platform code that maps to that generic condition.
  if (error == std::errc::no_such_file_or_directory) return "the file does not exist";
  if (error == std::errc::permission_denied) return "permission to read the file is denied";
  return Explained("the file cannot be opened", error);
}

std::string CreateOutputReason(std::error_code error) {
  // Either error means the path to the output's folder leads to no folder.
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    return "the output folder does not exist";
  }
  // These conditions keep the system's words, since several causes share this text.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system) {
    return Explained("the output folder cannot be written", error);
  }
  return Explained("the output file cannot be created", error);
}

}  // namespace

std::string FailureReason(FileStep step, std::error_code error) {
  switch (step) {
    case FileStep::OpenSource:
      return OpenSourceReason(error);
    case FileStep::ReadSource:
      return Explained("reading the file failed", error);
    case FileStep::CreateOutput:
      return CreateOutputReason(error);
    case FileStep::WriteOutput:
      return Explained("writing the output failed", error);
    case FileStep::ReplaceTarget:
      return Explained("the output cannot replace the file there", error);
  }
  // Reached only by a step value outside the enumeration.
  return Explained("the file system failed", error);
}

std::string FailureReason(FileStep step, int error) {
  // The generic category makes an errno value compare equal to the std::errc conditions above.
  return FailureReason(step, std::error_code(error, std::generic_category()));
}

}  // namespace brindlewick
