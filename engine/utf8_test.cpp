/*
 * Checks Utf8CharacterLength against a table of valid, invalid and cut sequences, and checks
 * Utf8Scan against FromUtf8 from the codec. The scan is tested on random texts fed in random
 * blocks, and on single characters placed around the ends of its 64-byte windows. In each case the
 * scan must call a text invalid exactly when FromUtf8 rejects it.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "engine/codec.h"

namespace brindlewick {
namespace {

TEST(Utf8, CharacterLengths) {
  // Expected lengths: 0 when the first byte begins no valid character, kUnfinishedUtf8 when the
  // bytes end before the character does.
  const struct {
    const char* name;
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"ascii", "a", 1},
      {"two bytes", "\xC3\xA9", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x98\x80", 4},
      {"the last character", "\xF4\x8F\xBF\xBF", 4},
      {"a continuation byte alone", "\x80", 0},
      {"overlong, two bytes", "\xC0\xAF", 0},
      {"overlong, three bytes", "\xE0\x80\xAF", 0},
      {"overlong, four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"a surrogate", "\xED\xA0\x80", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"no lead byte", "\xF5\x80\x80\x80", 0},
      {"a letter for a continuation",
       "\xE2"
       "a",
       0},
      {"cut after its first byte", "\xE2", kUnfinishedUtf8},
      {"cut after three bytes", "\xF0\x9F\x98", kUnfinishedUtf8},
  };
  for (const auto& c : cases) {
    // The case name is printed on failure to show which row broke.
    EXPECT_EQ(
        Utf8CharacterLength(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
        c.length)
        << c.name;
  }
}

// Random texts of valid and invalid pieces, characters cut by the ends of
// 64-byte windows and of the pieces they come in: the scan agrees with a
// whole decoding.
TEST(Utf8, ScanAgreesWithDecodingTheWholeText) {
  // Pieces 0 to 13 are valid and every later one is invalid. The NUL piece is given its length
  // explicitly, since a plain literal would stop at the NUL. The long ASCII piece makes runs that
  // fill whole windows.
  const std::string_view pieces[] = {
      "a", "\r\n", std::string_view("\0", 1), "0123456789abcdef0123456789abcdef0123456789",
      "\xC3\xA9", "\xC2\x80", "\xDF\xBF", "\xE2\x82\xAC", "\xE0\xA0\x80", "\xED\x9F\xBF",
      "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80",
      // Each of these makes the text invalid.
      "\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xE2\x82", "\xC3"};
  // A fixed seed makes every run draw the same texts, so a failure can be reproduced.
  std::mt19937 random(20261214);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Up to 60 pieces of up to 42 bytes each, so a text can span many 64-byte windows.
    const int length = std::uniform_int_distribution<int>(0, 60)(random);
    // Mostly valid texts, so that the invalid piece falls anywhere.
    const std::size_t last_piece = round % 4 == 0 ? std::size(pieces) - 1 : 13;
    for (int i = 0; i < length; ++i) {
      text += pieces[std::uniform_int_distribution<std::size_t>(0, last_piece)(random)];
    }
    Utf8Scan scan;
    for (std::size_t at = 0; at < text.size();) {
      // Blocks of 1 to 150 bytes cut characters at random places. `at` may pass the end, which
      // ends the loop.
      const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 150)(random);
      scan.Feed(text.data() + at, std::min(piece, text.size() - at));
      at += piece;
    }
    // Without Finish, a character cut at the text's end would not count as invalid, although
    // FromUtf8 rejects it.
    scan.Finish();
    const bool valid = FromUtf8(text).has_value();
    ASSERT_EQ(scan.invalid(), !valid) << ::testing::PrintToString(text);
    if (valid) {
      // The set holds the lead bytes of pieces 4 to 13. None of their continuation bytes is in it,
      // so a match means a multibyte character came.
      ASSERT_EQ(scan.multibyte(),
                text.find_first_of("\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4") != std::string::npos)
          << ::testing::PrintToString(text);
    }
  }
}

// Each character, valid or not, at every place around the ends of the
// 64-byte windows that the scan judges at once.
TEST(Utf8, ScanJudgesCharactersAcrossWindowEnds) {
  // The first five are valid; the rest are invalid, cut short, or lack a valid lead byte.
  const std::string_view characters[] = {"\xC3\xA9",
                                         "\xE0\xA0\x80",
                                         "\xED\x9F\xBF",
                                         "\xF0\x90\x80\x80",
                                         "\xF4\x8F\xBF\xBF",
                                         "\xC1\xBF",
                                         "\xE0\x9F\xBF",
                                         "\xED\xA0\x80",
                                         "\xF0\x8F\xBF\xBF",
                                         "\xF4\x90\x80\x80",
                                         "\xF8\x80\x80\x80",
                                         "\xE2\x82",
                                         "\xF8",
                                         "\xF5",
                                         "\xC0",
                                         "\x80",
                                         "\xF5\x80\x80\x80",
                                         "\xF7\xBF\xBF\xBF",
                                         "\xC0\x80"};
  for (const std::string_view character : characters) {
    // Places 56 to 136 put each byte of a character on both sides of the window ends at 64 and
    // 128.
    for (std::size_t place = 56; place <= 136; ++place) {
      // 200 bytes make three whole windows and an 8-byte tail for the byte-by-byte scan. replace
      // overwrites as many bytes as it inserts, so the length stays 200.
      std::string text(200, 'a');
      text.replace(place, character.size(), character);
      Utf8Scan scan;
      // One block, so only window ends, not block cuts, split the character.
      scan.Feed(text.data(), text.size());
      scan.Finish();
      EXPECT_EQ(scan.invalid(), !FromUtf8(text).has_value())
          << ::testing::PrintToString(std::string(character)) << " at " << place;
    }
  }
}

}  // namespace
}  // namespace brindlewick
