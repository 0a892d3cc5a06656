/*
 * Tests reading and writing whole text files on disk. Table rows pair raw file bytes with the text
 * and encoding ReadTextFile should give, and pair texts and source encodings with the exact bytes
 * WriteTextFile should produce. Other tests check three things: missing, folder and malformed
 * sources throw EditError naming the path; an unwritable text leaves the folder empty; and
 * FileExists and IsFolder answer correctly for files, folders, missing paths and impossible paths.
 * Each table runs in one TemporaryFolder and names its row in any failure.
 */
#include "engine/text_file.h"

#include <gtest/gtest.h>

#include "engine/edit_error.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

using std::string_literals::operator""s;

struct ReadCase {
  const char* name;
  std::string bytes;
  std::u16string text;
  TextEncoding encoding;
};

// Longer than the first block the encoding is first told from.
const std::string kLongAscii(70000, 'a');
// The same 70000 characters as text, for the expected results of the long rows.
const std::u16string kLongAsciiText(70000, u'a');

// Covers marks, bare bytes and validity. The last two rows need the encoding told from the whole
// file, since what decides it lies past the first block.
TEST(ReadTextFile, DecodesByMarkAndBytes) {
  const ReadCase cases[] = {
      {"ansi", "caf\xE9\r\n\x80", u"café\r\n€", TextEncoding::Ansi},
      {"empty", "", u"", TextEncoding::Ascii},
      {"nul bytes", "a\0b"s, u"a\0b"s, TextEncoding::Ascii},
      // Only a whole byte-order mark makes UTF-16: a text starting with ÿ
      // or þ stays ANSI.
      {"y diaeresis",
       "\xFF"
       "abc",
       u"ÿabc", TextEncoding::Ansi},
      {"thorn", "\xFE", u"þ", TextEncoding::Ansi},
      {"little endian", Utf16LittleEndianFile(u"Hi\r\nthere \u03A9"), u"Hi\r\nthere \u03A9",
       TextEncoding::Utf16LittleEndian},
      {"big endian", "\xFE\xFF\x00H\x03\xA9"s, u"H\u03A9", TextEncoding::Utf16BigEndian},
      {"mark alone", "\xFF\xFE", u"", TextEncoding::Utf16LittleEndian},
      {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"café € \U0001F600",
       TextEncoding::Utf8},
      {"utf-8 with a mark",
       "\xEF\xBB\xBF"
       "a\r\n",
       u"a\r\n", TextEncoding::Utf8WithMark},
      {"utf-8 mark alone", "\xEF\xBB\xBF", u"", TextEncoding::Utf8WithMark},
      // A mark makes UTF-8 whatever follows; a byte that begins no
      // character is shown as U+FFFD.
      {"utf-8 mark, stray byte",
       "\xEF\xBB\xBF"
       "a\xE9",
       u"a\uFFFD", TextEncoding::Utf8WithMark},
      // Valid UTF-8 but for a character that the end cuts: ANSI.
      {"utf-8 cut at the end", "caf\xC3\xA9\xC3", u"caf\u00C3\u00A9\u00C3", TextEncoding::Ansi},
      {"overlong form", "\xC0\xAF", u"\u00C0\u00AF", TextEncoding::Ansi},
      // What comes after the first block tells too.
      {"ascii, then utf-8", kLongAscii + "\xC3\xA9", kLongAsciiText + u"é", TextEncoding::Utf8},
      {"utf-8, then an invalid byte", "\xC3\xA9" + kLongAscii + "\xE9",
       u"Ã©" + kLongAsciiText + u"é", TextEncoding::Ansi},
  };
  TemporaryFolder folder;
  // Every row reuses one file name; WriteBytes truncates, so no bytes of an earlier row remain.
  for (const ReadCase& c : cases) {
    WriteBytes(folder / "source", c.bytes);
    const TextFileContent content = ReadTextFile(folder / "source");
    EXPECT_TRUE(content.text == c.text) << c.name;
    EXPECT_EQ(content.encoding, c.encoding) << c.name;
  }
}

TEST(ReadTextFile, RefusesWhatIsNoWholeText) {
  TemporaryFolder folder;
  // The FF FE mark followed by three bytes gives UTF-16 with an odd byte count, which ReadTextFile
  // refuses.
  WriteBytes(folder / "odd.txt",
             "\xFF\xFE"
             "a\0b"s);
  // A missing file, a folder and the odd-sized UTF-16 file; each must throw EditError.
  const std::filesystem::path refused[] = {folder / "missing.txt", folder.path(),
                                           folder / "odd.txt"};
  for (const auto& path : refused) {
    try {
      ReadTextFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const EditError& error) {
      EXPECT_EQ(error.path(), path);
      // The message itself must name the path, not only error.path().
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
    }
  }
}

// Rows cover each source encoding. The ascii row's bytes depend on the platform's
// kAsciiOutputEncoding, and UTF-16 sources fall to ANSI unless the text needs UTF-16.
TEST(WriteTextFile, WritesTheSourcesEncodingEndingInLineBreak) {
  const struct {
    const char* name;
    std::u16string text;
    TextEncoding source;
    std::string bytes;
  } cases[] = {
      {"empty", u"", TextEncoding::Ansi, "\r\n"},
      {"ansi", u"caf\u00E9 \u20AC", TextEncoding::Ansi, "caf\xE9 \x80\r\n"},
      {"utf-8", u"caf\u00E9 \u03A9", TextEncoding::Utf8, "caf\xC3\xA9 \xCE\xA9\r\n"},
      {"utf-8 with its mark", u"\u00E9", TextEncoding::Utf8WithMark, "\xEF\xBB\xBF\xC3\xA9\r\n"},
      {"ascii in the platform's encoding", u"\u00E9", TextEncoding::Ascii,
       kAsciiOutputEncoding == TextEncoding::Ansi ? "\xE9\r\n" : "\xC3\xA9\r\n"},
      // A UTF-16 source whose text ANSI can hold is written as ANSI.
      {"utf-16 to ansi", u"plain", TextEncoding::Utf16BigEndian, "plain\r\n"},
      {"utf-16 stays utf-16", u"\u03A9!", TextEncoding::Utf16LittleEndian,
       Utf16LittleEndianFile(u"\u03A9!\r\n")},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    WriteTextFile(folder / "out.txt", c.text, c.source);
    EXPECT_EQ(ReadBytes(folder / "out.txt"), c.bytes) << c.name;
  }
}

TEST(WriteTextFile, RefusesWhatTheEncodingCannotHoldAndWritesNothing) {
  TemporaryFolder folder;
  try {
    WriteTextFile(folder / "out.txt", u"caf\u00E9 \u03A9", TextEncoding::Ansi);
    ADD_FAILURE() << "written";
  } catch (const EditError& error) {
    // U+03A9 is outside Windows-1252, so output for an ANSI source refuses it with the reason
    // UnwritableReason words.
    EXPECT_EQ(error.reason(),
              "\"\u03A9\" (U+03A9) in the text cannot be written: this file's output is "
              "Windows-1252, which has no such character");
  }
  // Nothing may be left in the folder: neither out.txt nor any partial output.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(FileTests, FileExistsAndIsFolder) {
  TemporaryFolder folder;
  WriteBytes(folder / "file.txt", "x");
  const struct {
    std::filesystem::path path;
    bool exists;
    bool is_folder;
  } cases[] = {{folder / "file.txt", true, false},
               {folder.path(), true, true},
               {folder / "missing", false, false},
               {folder / "file.txt" / "below", false, false},
               {"", false, false}};
  // A path below a regular file and the empty path both fail the time query, so neither exists and
  // neither is a folder.
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    EXPECT_EQ(IsFolder(c.path), c.is_folder) << c.path;
  }
}

}  // namespace
}  // namespace brindlewick
