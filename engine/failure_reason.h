#ifndef BRINDLEWICK_ENGINE_FAILURE_REASON_H_
#define BRINDLEWICK_ENGINE_FAILURE_REASON_H_

#include <string>

namespace brindlewick {

// The steps of editing a file that the file system can refuse.
enum class FileStep {
  OpenSource,     // opening a source for reading
  ReadSource,     // reading an open source
  CreateOutput,   // starting an output in its folder
  WriteOutput,    // writing an output, or finishing it
  ReplaceTarget,  // putting a finished output in its target's place
};

// The reason a user is told when a step failed with the given errno value,
// for example "reading the file failed: Input/output error". Every file
// system, the tests' included, words its failures through this.
std::string FailureReason(FileStep step, int error);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_FAILURE_REASON_H_
