#ifndef BRINDLEWICK_CLI_HELD_OUTPUT_H_
#define BRINDLEWICK_CLI_HELD_OUTPUT_H_

#include <cstdint>
#include <memory>
#include <span>

#include "cli/kept_bytes.h"
#include "engine/file_system.h"

namespace brindlewick {

// An output held back until it is complete, for a target that cannot take
// back what it was given (standard output): the bytes are kept
// (KeptBytes), so that Restart can forget them, and go to the target only
// at Commit, which then commits the target.
class HeldOutput : public OutputFile {
 public:
  explicit HeldOutput(std::unique_ptr<OutputFile> target);

  void Preallocate(std::uint64_t) override {}
  void Write(std::span<const char> bytes) override { kept_.Append(bytes); }
  void Restart() override { kept_.Clear(); }
  void Commit() override;

 private:
  std::unique_ptr<OutputFile> target_;
  KeptBytes kept_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_HELD_OUTPUT_H_
