#ifndef BRINDLEWICK_SAMPLES_SCRAMBLE_H_
#define BRINDLEWICK_SAMPLES_SCRAMBLE_H_

#include <functional>
#include <string>
#include <string_view>

namespace brindlewick {

// The key that the stored sample list is scrambled with.
inline constexpr char kSampleListKey[] = "marigold";

// Scrambles a text of single-byte character codes, each from 1 to 255: each
// code is shifted up by the code of the key character at its place, the key
// used again from its start when the text is longer, and a sum past 255
// wraps round to 1 (255 stays 255, 256 becomes 1). The result is as long as
// the text and its codes are again 1 to 255. yield is called once per
// character, so that a window stays responsive.
std::string ScrambleText(
    std::string_view text, std::string_view key, const std::function<void()>& yield = [] {});

// The inverse of ScrambleText with the same key.
std::string UnscrambleText(
    std::string_view text, std::string_view key, const std::function<void()>& yield = [] {});

}  // namespace brindlewick

#endif  // BRINDLEWICK_SAMPLES_SCRAMBLE_H_
