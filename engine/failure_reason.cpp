#include "engine/failure_reason.h"

#include <cerrno>
#include <system_error>

namespace brindlewick {
namespace {

// what, then the system's own words for the error.
std::string Explained(const char* what, int error) {
  return std::string(what) + ": " + std::generic_category().message(error);
}

std::string OpenSourceReason(int error) {
  switch (error) {
    case ENOENT:
      return "the file does not exist";
    case EACCES:
      return "permission to read the file is denied";
    default:
      return Explained("the file cannot be opened", error);
  }
}

std::string CreateOutputReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "the output folder does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
      return Explained("the output folder cannot be written", error);
    default:
      return Explained("the output file cannot be created", error);
  }
}

}  // namespace

std::string FailureReason(FileStep step, int error) {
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
  return Explained("the file system failed", error);
}

}  // namespace brindlewick
