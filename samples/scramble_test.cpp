/*
 * Checks both directions on hand-worked cases and on every code from 1 to 255 with the sample key.
 */
#include "samples/scramble.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlewick {
namespace {

// Builds a text from raw codes, so a case can use codes above 127 without escapes.
std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (const int code : codes) text.push_back(static_cast<char>(code));
  return text;
}

TEST(ScrambleTest, ShiftsEachCodeByTheKeyAndWrapsPast255ToOne) {
  const struct {
    const char* name;
    std::string text;
    std::string key;
    std::string scrambled;
  } cases[] = {
      {"plain", "abc", "\x01\x02\x03", "bdf"},
      {"sum of 255 stays 255", Codes({250}), Codes({5}), Codes({255})},
      {"sum of 256 becomes 1", Codes({251}), Codes({5}), Codes({1})},
      {"the key starts over", "aaaa", "\x01\x02", "bcbc"},
  };
  // Each case is checked both ways. For example, "abc" with key codes 1, 2, 3 gives 'a'+1, 'b'+2,
  // 'c'+3, which is "bdf".
  for (const auto& c : cases) {
    EXPECT_EQ(ScrambleText(c.text, c.key), c.scrambled) << c.name;
    EXPECT_EQ(UnscrambleText(c.scrambled, c.key), c.text) << c.name;
  }
}

TEST(ScrambleTest, EveryCodeComesBackWithTheSampleKey) {
  std::string every_code;
  for (int code = 1; code <= 255; ++code) every_code.push_back(static_cast<char>(code));
  int yields = 0;
  const std::string scrambled = ScrambleText(every_code, kSampleListKey, [&] { ++yields; });
  // One yield per character of the 255-character text.
  EXPECT_EQ(yields, 255);
  // No code 0 appears, because the wrap keeps every result in the range 1 to 255.
  EXPECT_EQ(scrambled.find('\0'), std::string::npos);
  EXPECT_NE(scrambled, every_code);
  // The ninth character is shifted by the key's first, like the first.
  EXPECT_EQ(static_cast<unsigned char>(scrambled[8]), 9 + 'm');
  EXPECT_EQ(UnscrambleText(scrambled, kSampleListKey), every_code);
}

}  // namespace
}  // namespace brindlewick
