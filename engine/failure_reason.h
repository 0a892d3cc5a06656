#ifndef BRINDLEWICK_ENGINE_FAILURE_REASON_H_
#define BRINDLEWICK_ENGINE_FAILURE_REASON_H_

#include <string>
#include <system_error>

namespace brindlewick {

// The steps of editing a file that the file system can refuse.
enum class FileStep {
  OpenSource,     // opening a source for reading
  ReadSource,     // reading an open source
  CreateOutput,   // starting an output in its folder
  WriteOutput,    // writing an output, or finishing it
  ReplaceTarget,  // putting a finished output in its target's place
};

// The reason a user is told when a step failed with the given error: our
// words for the step, then the system's own for the error, for example
// "reading the file failed: Input/output error". Every file system, the
// tests' included, words its failures through this.
std::string FailureReason(FileStep step, std::error_code error);

// The same for an errno value.
std::string FailureReason(FileStep step, int error);

// The error that this platform's file calls report for the condition (an
// errno value on POSIX, a Windows error code on Windows), in the system's
// own words: test doubles fail with it, as the real file system would.
std::error_code SystemError(std::errc condition);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_FAILURE_REASON_H_
