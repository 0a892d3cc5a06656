#include "engine/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/unit_search.h"

namespace brindlewick {

void Utf8Scan::Feed(const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = 0;
  if (!invalid_ && unfinished_size_ > 0 && size > 0) {
    // The cut character, completed by the first bytes of this block.
    const std::size_t held = std::exchange(unfinished_size_, 0);
    const std::size_t taken = std::min(size, unfinished_.size() - held);
    std::memcpy(unfinished_.data() + held, bytes, taken);
    const std::size_t length = Utf8CharacterLength(unfinished_.data(), held + taken);
    if (length == kUnfinishedUtf8) {
      unfinished_size_ = held + taken;
      return;
    }
    if (length == 0) {
      invalid_ = true;
      return;
    }
    multibyte_ = true;
    at = length - held;
  }
  while (!invalid_ && at < size) {
    at += AsciiRunLength(data + at, size - at);
    if (at == size) break;
    const std::size_t length = Utf8CharacterLength(bytes + at, size - at);
    if (length == kUnfinishedUtf8) {
      unfinished_size_ = size - at;
      std::memcpy(unfinished_.data(), bytes + at, unfinished_size_);
      return;
    }
    if (length == 0) {
      invalid_ = true;
      return;
    }
    multibyte_ = true;
    at += length;
  }
}

void Utf8Scan::Finish() {
  if (unfinished_size_ > 0) invalid_ = true;
  unfinished_size_ = 0;
}

}  // namespace brindlewick
