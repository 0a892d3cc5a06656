/*
 * Tests PreviewEdit on files written to a temporary folder. Each case checks the encodings the
 * preview reports, the excerpt's text and its edited text with the insertion marks turned into
 * brackets, and that the folder still holds the source alone, with its bytes unchanged. A second
 * test checks that a file three excerpts long is cut at kPreviewExcerptBytes and is still edited
 * line by line.
 */
#include "batch/edit_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

// The preview's output with [ and ] for the marks around inserted texts.
std::u16string Marked(std::u16string output) {
  // Swapping the marks for brackets lets each expected output be written as a plain literal; a
  // bracket already in the output would read the same as a mark.
  for (char16_t& unit : output) {
    if (unit == kInsertedTextStart) unit = u'[';
    if (unit == kInsertedTextEnd) unit = u']';
  }
  return output;
}

TEST(EditPreviewTest, ShowsWhatEachModeWouldWriteWithTheInsertedTextMarked) {
  const struct {
    const char* name;
    std::string source_bytes;
    RequestFields fields;
    TextEncoding read_as;
    TextEncoding written_as;
    std::u16string source;
    std::u16string output;
  } cases[] = {
      {"end, ANSI",
       "ab\r\nc\xE9",
       {LineEditMode::EndOfLine, u";", u"", u""},
       TextEncoding::Ansi,
       TextEncoding::Ansi,
       u"ab\r\nc\u00E9",
       u"ab[;]\r\nc\u00E9[;]\r\n"},
      {"position, ASCII with a lone LF",
       "abc\nd",
       {LineEditMode::AtPosition, u"|", u"2", u""},
       TextEncoding::Ascii,
       kAsciiOutputEncoding,
       u"abc\nd",
       u"ab[|]c\r\nd[|]\r\n"},
      {"position, UTF-8 with a mark counts characters",
       "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9",
       {LineEditMode::AtPosition, u"|", u"1", u""},
       TextEncoding::Utf8WithMark,
       TextEncoding::Utf8WithMark,
       u"\u00E9t\u00E9",
       u"\u00E9[|]t\u00E9\r\n"},
      {"before, UTF-16 that ANSI holds",
       Utf16LittleEndianFile(u"a-b"),
       {LineEditMode::BeforeCharacters, u"<", u"", u"-"},
       TextEncoding::Utf16LittleEndian,
       TextEncoding::Ansi,
       u"a-b",
       u"a[<]-b\r\n"},
      {"start, UTF-16 Greek stays wide",
       Utf16LittleEndianFile(u"\u03B1\r\nb"),
       {LineEditMode::BeginningOfLine, u"> ", u"", u""},
       TextEncoding::Utf16LittleEndian,
       TextEncoding::Utf16LittleEndian,
       u"\u03B1\r\nb",
       u"[> ]\u03B1\r\n[> ]b\r\n"},
  };
  // Each case gets a new folder, so the check on the folder's names sees no file from another
  // case.
  for (const auto& c : cases) {
    TemporaryFolder folder;
    WriteBytes(folder / "source.csv", c.source_bytes);

    // ParseNumber reads the position text: in the ASCII case "2" puts "|" after two characters,
    // giving "ab|c".
    const EditPreview preview = PreviewEdit(folder / "source.csv", c.fields, ParseNumber);

    EXPECT_EQ(preview.source_encoding, c.read_as) << c.name;
    EXPECT_EQ(preview.output_encoding, c.written_as) << c.name;
    EXPECT_TRUE(preview.whole_file) << c.name;
    EXPECT_EQ(preview.source, c.source) << c.name;
    EXPECT_EQ(Marked(preview.output), c.output) << c.name;
    // A preview writes nothing: no output file appears next to the source.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"source.csv"}) << c.name;
    EXPECT_EQ(ReadBytes(folder / "source.csv"), c.source_bytes) << c.name;
  }
}

TEST(EditPreviewTest, ReadsOnlyTheExcerptOfALargeFile) {
  TemporaryFolder folder;
  std::string big;
  while (big.size() < 3 * kPreviewExcerptBytes) big += "0123456789\r\n";
  // 65536 bytes of 12-byte lines is 5461 whole lines and 4 bytes, so the excerpt ends inside a
  // line and the preview cannot reach the file's end.
  WriteBytes(folder / "big.txt", big);

  const EditPreview preview =
      PreviewEdit(folder / "big.txt", {LineEditMode::EndOfLine, u";", u"", u""}, ParseNumber);

  EXPECT_FALSE(preview.whole_file);
  // Each ASCII byte gives one UTF-16 unit, so the text's length equals the excerpt's byte count.
  EXPECT_EQ(preview.source.size(), kPreviewExcerptBytes);
  // 30 units are two whole lines: 10 digits, 3 for "[;]" and 2 for CRLF, twice.
  EXPECT_EQ(Marked(preview.output).substr(0, 30), u"0123456789[;]\r\n0123456789[;]\r\n");
}

}  // namespace
}  // namespace brindlewick
