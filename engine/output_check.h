#ifndef BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_
#define BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_

#include <filesystem>
#include <optional>
#include <string>

namespace brindlewick {

// What starting an output for a target on the machine's file system
// (DefaultFileSystem().CreateOutput) would find, learnt without creating,
// changing or opening anything.
struct OutputCheck {
  // Why starting the output would fail, in the words CreateOutput uses.
  std::optional<std::string> refusal;
  // True when a file is there now that the output would replace; a link to
  // a file counts as that file.
  bool replaces_a_file = false;
};

// Checks that target names no folder and no read-only file, and that its
// folder lets the output be staged and put in place (it can be written,
// and is not append-only where that matters). Writing may still fail
// later, for a full disk.
OutputCheck CheckOutput(const std::filesystem::path& target);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_OUTPUT_CHECK_H_
