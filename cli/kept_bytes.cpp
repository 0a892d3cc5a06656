/*
 * Keeps appended bytes in memory up to a limit and the rest in a scratch file made on first
 * overflow. ReadAt and Clear work across both parts.
 */
#include "cli/kept_bytes.h"

#include <algorithm>
#include <cstring>

namespace brindlewick {

KeptBytes::KeptBytes(std::size_t memory_bytes) : memory_bytes_(memory_bytes) {}

void KeptBytes::Append(std::span<const char> bytes) {
  // Memory takes nothing once scratch holds a byte, so offsets below memory_.size() are always in
  // memory. For example, with a limit of 4 and appends of 3 then 2, memory holds 4 bytes and
  // scratch holds 1.
  const std::size_t to_memory =
      in_scratch_ > 0 ? 0 : std::min(bytes.size(), memory_bytes_ - memory_.size());
  memory_.insert(memory_.end(), bytes.begin(),
                 bytes.begin() + static_cast<std::ptrdiff_t>(to_memory));
  bytes = bytes.subspan(to_memory);
  if (bytes.empty()) return;
  if (!scratch_) scratch_ = CreateScratchFile();
  scratch_->Append(bytes);
  in_scratch_ += bytes.size();
}

std::size_t KeptBytes::ReadAt(std::uint64_t offset, std::span<char> buffer) {
  if (offset >= memory_.size()) {
    if (offset >= size()) return 0;
    return scratch_->ReadAt(offset - memory_.size(), buffer);
  }
  const std::size_t count = std::min<std::uint64_t>(buffer.size(), memory_.size() - offset);
  std::memcpy(buffer.data(), memory_.data() + offset, count);
  return count;
}

void KeptBytes::Clear() {
  std::vector<char>().swap(memory_);
  if (scratch_) scratch_->Clear();
  in_scratch_ = 0;
}

}  // namespace brindlewick
