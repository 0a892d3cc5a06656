#include "bench/generated_text.h"

#include <cstdint>
#include <random>

namespace brindlewick {

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr std::size_t kShortestLine = 60;
constexpr std::size_t kLongestLine = 100;

// A number below count. The standard fixes mt19937_64's output, not that
// of its distributions, so the text is the same with every library.
std::size_t Draw(std::mt19937_64& random, std::size_t count) {
  return static_cast<std::size_t>(random() % count);
}

}  // namespace

std::u16string GenerateLines(std::size_t length, std::u16string_view alphabet) {
  std::mt19937_64 random(kSeed);
  std::u16string text;
  text.reserve(length + kLongestLine + 2);
  while (text.size() < length) {
    const std::size_t line = kShortestLine + Draw(random, kLongestLine - kShortestLine + 1);
    for (std::size_t i = 0; i < line; ++i) text.push_back(alphabet[Draw(random, alphabet.size())]);
    text.append(u"\r\n");
  }
  text.resize(length);
  return text;
}

}  // namespace brindlewick
