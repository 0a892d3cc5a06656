/*
 * Tests the codec: every ANSI byte comes back unchanged through both encoders, and chosen
 * Windows-1252 mappings hold, including the five undefined bytes. It also checks the '?' fallback
 * and the refusal of characters with no byte, the UTF-8 round trip, the rejection of malformed
 * UTF-8, and the U+FFFD shown for stray bytes.
 */
#include "engine/codec.h"

#include <gtest/gtest.h>

namespace brindlewick {
namespace {

TEST(Codec, EveryAnsiByteComesBackUnchanged) {
  std::string all_bytes;
  for (int byte = 0; byte < 256; ++byte) all_bytes.push_back(static_cast<char>(byte));
  const std::u16string text = DecodeAnsi(all_bytes);
  ASSERT_EQ(text.size(), 256u);
  // Decoding all 256 bytes and encoding them back proves that the two byte functions are inverse
  // over every byte.
  EXPECT_EQ(EncodeAnsi(text), all_bytes);
  EXPECT_EQ(EncodeAnsiExactly(text), all_bytes);
}

TEST(Codec, MapsWindows1252IncludingItsUndefinedBytes) {
  const struct {
    unsigned char byte;
    char16_t character;
  } cases[] = {{0x41, u'A'},   {0x00, 0x0000}, {0x80, u'€'},   {0x81, 0x0081}, {0x8D, 0x008D},
               {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x9F, u'Ÿ'},   {0x99, u'™'},
               {0xA0, 0x00A0}, {0xE9, u'é'},   {0xFF, u'ÿ'}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAnsiByte(c.byte), c.character) << int{c.byte};
    EXPECT_EQ(EncodeAnsiByte(c.character), c.byte) << int{c.byte};
  }
}

TEST(Codec, CharactersOutsideTheCodePage) {
  // The table already gives byte 0x80 to another character, so U+0080 has no byte of its own.
  EXPECT_EQ(EncodeAnsiByte(0x0080), std::nullopt);  // byte 0x80 is the euro sign
  EXPECT_EQ(EncodeAnsi(u"a\u03A9b\u2713"), "a?b?");
  EXPECT_EQ(EncodeAnsiExactly(u"a\u03A9b"), std::nullopt);
  EXPECT_EQ(EncodeAnsi(u"\uFEFF"), "?");
}

TEST(Codec, Utf8RoundTripAndMalformedInput) {
  const std::u16string text = u"plain é € \u2713 \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u00E9"), "\xC3\xA9");
  // FromUtf8 must refuse each whole input, not replace the bad part.
  for (const char* malformed : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80", "a\x80"}) {
    EXPECT_EQ(FromUtf8(malformed), std::nullopt) << ::testing::PrintToString(malformed);
  }
  EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(Codec, Utf8DecodingShowsStrayBytes) {
  // The lone \xE9 gives one U+FFFD and \xC3\xA9 gives é. The unfinished \xE2\x82 at the end gives
  // one U+FFFD for each byte.
  EXPECT_EQ(DecodeUtf8("a\xE9\xC3\xA9\xE2\x82"), u"a\uFFFD\u00E9\uFFFD\uFFFD");
}

}  // namespace
}  // namespace brindlewick
