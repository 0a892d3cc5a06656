#include "engine/text_file.h"

#include <gtest/gtest.h>

#include "engine/edit_error.h"
#include "engine/test_files.h"

namespace brindlewick {
namespace {

using std::string_literals::operator""s;

struct ReadCase {
  const char* name;
  std::string bytes;
  std::u16string text;
  TextEncoding encoding;
};

TEST(ReadTextFile, DecodesByFirstBytes) {
  const ReadCase cases[] = {
      {"ansi", "caf\xE9\r\n\x80", u"café\r\n€", TextEncoding::Ansi},
      {"empty", "", u"", TextEncoding::Ansi},
      {"nul bytes", "a\0b"s, u"a\0b"s, TextEncoding::Ansi},
      // Only a whole byte-order mark makes UTF-16: a text starting with ÿ
      // or þ stays ANSI.
      {"y diaeresis", "\xFF" "abc", u"ÿabc", TextEncoding::Ansi},
      {"thorn", "\xFE", u"þ", TextEncoding::Ansi},
      {"little endian", Utf16LittleEndianFile(u"Hi\r\nthere \u03A9"), u"Hi\r\nthere \u03A9",
       TextEncoding::Utf16LittleEndian},
      {"big endian", "\xFE\xFF\x00H\x03\xA9"s, u"H\u03A9", TextEncoding::Utf16BigEndian},
      {"mark alone", "\xFF\xFE", u"", TextEncoding::Utf16LittleEndian},
  };
  TemporaryFolder folder;
  for (const ReadCase& c : cases) {
    WriteBytes(folder / "source", c.bytes);
    const TextFileContent content = ReadTextFile(folder / "source");
    EXPECT_EQ(content.text, c.text) << c.name;
    EXPECT_EQ(content.encoding, c.encoding) << c.name;
  }
}

TEST(ReadTextFile, RefusesWhatIsNoWholeText) {
  TemporaryFolder folder;
  WriteBytes(folder / "odd.txt", "\xFF\xFE" "a\0b"s);
  const std::filesystem::path refused[] = {folder / "missing.txt", folder.path(), folder / "odd.txt"};
  for (const auto& path : refused) {
    try {
      ReadTextFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const EditError& error) {
      EXPECT_EQ(error.path(), path);
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
    }
  }
}

TEST(WriteTextFile, WritesAnsiEndingInLineBreak) {
  TemporaryFolder folder;
  const auto out = folder / "out.txt";
  WriteTextFile(out, u"");
  EXPECT_EQ(ReadBytes(out), "\r\n");
  WriteTextFile(out, u"caf\u00E9 \u20AC \u03A9");
  EXPECT_EQ(ReadBytes(out), "caf\xE9 \x80 ?\r\n");
  // A UTF-16 source whose text ANSI can hold is written as ANSI.
  WriteTextFile(out, u"plain", TextEncoding::Utf16BigEndian);
  EXPECT_EQ(ReadBytes(out), "plain\r\n");
}

TEST(WriteTextFile, KeepsUnicodeFromUtf16SourcesAsUtf16) {
  TemporaryFolder folder;
  const auto out = folder / "out.txt";
  WriteTextFile(out, u"\u03A9!", TextEncoding::Utf16LittleEndian);
  EXPECT_EQ(ReadBytes(out), Utf16LittleEndianFile(u"\u03A9!\r\n"));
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
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    EXPECT_EQ(IsFolder(c.path), c.is_folder) << c.path;
  }
}

}  // namespace
}  // namespace brindlewick
