#ifndef BRINDLEWICK_CLI_KEPT_BYTES_H_
#define BRINDLEWICK_CLI_KEPT_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "cli/standard_streams.h"

namespace brindlewick {

// Bytes kept to be read again: the first memory_bytes in memory, the rest
// in a scratch file made when first needed, so that memory stays bounded
// whatever their number.
class KeptBytes {
 public:
  static constexpr std::size_t kDefaultMemoryBytes = std::size_t{1} << 20;

  explicit KeptBytes(std::size_t memory_bytes = kDefaultMemoryBytes);

  std::uint64_t size() const { return memory_.size() + in_scratch_; }
  void Append(std::span<const char> bytes);
  // Reads up to buffer.size() bytes from offset; 0 only at the end.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer);
  // Forgets every byte and frees the memory they took.
  void Clear();

 private:
  std::size_t memory_bytes_;
  std::vector<char> memory_;
  std::unique_ptr<ScratchFile> scratch_;
  std::uint64_t in_scratch_ = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_KEPT_BYTES_H_
