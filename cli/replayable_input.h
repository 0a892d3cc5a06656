#ifndef BRINDLEWICK_CLI_REPLAYABLE_INPUT_H_
#define BRINDLEWICK_CLI_REPLAYABLE_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "cli/kept_bytes.h"
#include "engine/file_system.h"

namespace brindlewick {

// An input that can be read only once (a pipe), made to go back to its
// start: what is read from it is kept (KeptBytes) and read again after a
// Rewind, until StopKeeping.
class ReplayableInput : public InputFile {
 public:
  explicit ReplayableInput(std::unique_ptr<InputFile> once,
                           std::size_t memory_bytes = KeptBytes::kDefaultMemoryBytes);

  std::uint64_t Size() const override { return once_->Size(); }
  std::filesystem::perms Permissions() const override { return once_->Permissions(); }
  std::size_t Read(std::span<char> buffer) override;
  // After StopKeeping, rewinds the input itself, which fails for a pipe.
  void Rewind() override;

  // Keeps nothing more; what was kept goes once it has been read again.
  void StopKeeping();

 private:
  std::unique_ptr<InputFile> once_;
  KeptBytes kept_;
  // Where the next Read starts within the kept bytes; once it reaches their
  // end, reading goes on from the input.
  std::uint64_t replay_at_ = 0;
  bool keeping_ = true;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_REPLAYABLE_INPUT_H_
