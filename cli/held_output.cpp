/*
 * Commit copies the kept bytes to the target block by block until ReadAt answers zero bytes, then
 * clears them and commits the target.
 */
#include "cli/held_output.h"

#include <utility>
#include <vector>

namespace brindlewick {

HeldOutput::HeldOutput(std::unique_ptr<OutputFile> target) : target_(std::move(target)) {}

void HeldOutput::Commit() {
  std::vector<char> block(KeptBytes::kDefaultMemoryBytes);
  std::uint64_t offset = 0;
  while (const std::size_t count = kept_.ReadAt(offset, block)) {
    target_->Write({block.data(), count});
    offset += count;
  }
  kept_.Clear();
  target_->Commit();
}

}  // namespace brindlewick
