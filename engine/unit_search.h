#ifndef BRINDLEWICK_ENGINE_UNIT_SEARCH_H_
#define BRINDLEWICK_ENGINE_UNIT_SEARCH_H_

#include <cstddef>
#include <cstring>
#include <string>

namespace brindlewick {

// Searches over text units: bytes of ANSI text or 16-bit characters. Both
// return the index of the first match at or after from, or
// std::string::npos when there is none before end.

inline constexpr std::size_t kNotFound = std::string::npos;

inline std::size_t FindUnit(const char* data, std::size_t from, std::size_t end, char unit) {
  const void* hit = from < end ? std::memchr(data + from, unit, end - from) : nullptr;
  return hit ? static_cast<const char*>(hit) - data : kNotFound;
}

// Looks for the unit's first byte with memchr and keeps the hits that fall
// on a whole unit.
inline std::size_t FindUnit(const char16_t* data, std::size_t from, std::size_t end,
                            char16_t unit) {
  unsigned char first_byte;
  std::memcpy(&first_byte, &unit, 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = from * 2;
  const std::size_t stop = end * 2;
  while (at < stop) {
    const void* hit = std::memchr(bytes + at, first_byte, stop - at);
    if (!hit) return kNotFound;
    const std::size_t offset = static_cast<const unsigned char*>(hit) - bytes;
    if (offset % 2 == 0 && data[offset / 2] == unit) return offset / 2;
    at = offset + 1;
  }
  return kNotFound;
}

// The first whole occurrence of pattern[0, length) inside data[from, end).
template <typename Unit>
std::size_t FindPattern(const Unit* data, std::size_t from, std::size_t end, const Unit* pattern,
                        std::size_t length) {
  if (length == 1) return FindUnit(data, from, end, pattern[0]);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = from * sizeof(Unit);
  const std::size_t stop = end * sizeof(Unit);
  while (at < stop) {
    const void* hit = memmem(bytes + at, stop - at, pattern, length * sizeof(Unit));
    if (!hit) return kNotFound;
    const std::size_t offset = static_cast<const unsigned char*>(hit) - bytes;
    if (offset % sizeof(Unit) == 0) return offset / sizeof(Unit);
    at = offset + 1;
  }
  return kNotFound;
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UNIT_SEARCH_H_
