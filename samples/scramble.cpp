/*
 * Implements a keyed shift of single-byte codes. Scrambling and unscrambling share one loop that
 * adds or subtracts the key's codes in turn and wraps each result into the range 1 to 255.
 */
#include "samples/scramble.h"

namespace brindlewick {
namespace {

// Shifts every code by direction times the key code at its place, within 1
// to 255.
std::string Shift(std::string_view text, std::string_view key, int direction,
                  const std::function<void()>& yield) {
  std::string result;
  result.reserve(text.size());
  std::size_t key_position = 0;
  for (const char character : text) {
    yield();
    const int code = static_cast<unsigned char>(character);
    // The key must not be empty, because it is indexed here and its size is the modulus on the
    // next line.
    const int key_code = static_cast<unsigned char>(key[key_position]);
    key_position = (key_position + 1) % key.size();
    int shifted = code + direction * key_code;
    // Wrapping by 255 rather than 256 keeps code 0 out. For example, 250+5 stays 255 and 251+5
    // becomes 1, while unscrambling 1 by 5 gives -4, which wraps back to 251.
    if (shifted > 255) shifted -= 255;
    if (shifted < 1) shifted += 255;
    result.push_back(static_cast<char>(shifted));
  }
  return result;
}

}  // namespace

std::string ScrambleText(std::string_view text, std::string_view key,
                         const std::function<void()>& yield) {
  return Shift(text, key, 1, yield);
}

std::string UnscrambleText(std::string_view text, std::string_view key,
                           const std::function<void()>& yield) {
  return Shift(text, key, -1, yield);
}

}  // namespace brindlewick
