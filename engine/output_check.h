#ifndef BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_
#define BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_

#include <optional>
#include <string>

namespace brindlewick {

// What starting an output for a target (FileSystem::CreateOutput) would
// find, learnt without creating, changing or opening anything.
struct OutputCheck {
  // Why starting the output would fail, in the words CreateOutput uses.
  std::optional<std::string> refusal;
  // True when a file is there now that the output would replace; a link to
  // a file counts as that file.
  bool replaces_a_file = false;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_
