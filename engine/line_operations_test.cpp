#include "engine/line_operations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <span>

#include "engine/codec.h"
#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/line_edit.h"
#include "engine/testing/faulty_file_system.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

using std::string_literals::operator""s;
namespace fs = std::filesystem;

std::string EditedFile(const TemporaryFolder& folder, const std::string& source_bytes,
                       const EditRequest& request) {
  WriteBytes(folder / "source.dat", source_bytes);
  EditFile(folder / "source.dat", request, folder / "output.txt");
  return ReadBytes(folder / "output.txt");
}

// The two ways an output is staged: in an unnamed file, where the file
// system has them, and in a hidden named one.
struct Staging {
  const char* name;
  FileSystem& files;
};
const Staging kStagings[] = {{"unnamed staging", DefaultFileSystem()},
                             {"named staging", NamedStagingFileSystem()}};

TEST(LineOperations, EachRoutineWritesItsWorkedExample) {
  const std::string source = "alpha\r\nbeta\r\ngamma";
  const struct {
    const char* name;
    std::function<void(const fs::path&, const fs::path&)> run;
    std::string expected;
  } cases[] = {
      {"end", [](auto& in, auto& out) { AppendToLineEnds(in, u";", out); },
       "alpha;\r\nbeta;\r\ngamma;\r\n"},
      {"start", [](auto& in, auto& out) { PrependToLineStarts(in, u"> ", out); },
       "> alpha\r\n> beta\r\n> gamma\r\n"},
      {"position", [](auto& in, auto& out) { InsertAtPosition(in, u"--", 2, out); },
       "al--pha\r\nbe--ta\r\nga--mma\r\n"},
      {"after", [](auto& in, auto& out) { InsertAfterCharacters(in, u"*", u"a", out); },
       "a*lpha*\r\nbeta*\r\nga*mma*\r\n"},
      {"before", [](auto& in, auto& out) { InsertBeforeCharacters(in, u"*", u"a", out); },
       "*alph*a\r\nbet*a\r\ng*amm*a\r\n"},
  };
  TemporaryFolder folder;
  WriteBytes(folder / "source.csv", source);
  for (const auto& c : cases) {
    c.run(folder / "source.csv", folder / "source.txt");
    EXPECT_EQ(ReadBytes(folder / "source.txt"), c.expected) << c.name;
  }
  EXPECT_EQ(ReadBytes(folder / "source.csv"), source);
}

constexpr LineEditMode kEnd = LineEditMode::EndOfLine;
constexpr LineEditMode kStart = LineEditMode::BeginningOfLine;
constexpr LineEditMode kAt = LineEditMode::AtPosition;
constexpr LineEditMode kAfter = LineEditMode::AfterCharacters;
constexpr LineEditMode kBefore = LineEditMode::BeforeCharacters;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The request read by another encoding rule.
EditRequest ReadAs(EncodingRule rule, EditRequest request) {
  request.Encoding = rule;
  return request;
}

struct FileCase {
  const char* name;
  std::string source;
  EditRequest request;
  std::string expected;
};

void ExpectEdits(std::span<const FileCase> cases) {
  TemporaryFolder folder;
  for (const FileCase& c : cases) {
    EXPECT_EQ(EditedFile(folder, c.source, c.request), c.expected) << c.name;
  }
}

TEST(LineOperations, EachSourceKeepsItsEncoding) {
  const FileCase cases[] = {
  // ASCII: what goes in is written in the platform's encoding.
#ifdef _WIN32
      {"ascii, a unicode text", "ab\r\ncd", {kEnd, u"\u00E9"}, "ab\xE9\r\ncd\xE9\r\n"},
      {"empty, a unicode text", "", {kEnd, u"\u20AC"}, "\x80\r\n"},
      {"ascii never holds unicode characters", "a?b", {kAfter, u"!", 0, u"\u00E9"}, "a?b\r\n"},
#else
      {"ascii, a unicode text", "ab\r\ncd", {kEnd, u"\u00E9"}, "ab\xC3\xA9\r\ncd\xC3\xA9\r\n"},
      {"empty, a unicode text", "", {kEnd, u"\u2713"}, "\xE2\x9C\x93\r\n"},
      {"ascii never holds unicode characters", "a?b", {kAfter, u"!", 0, u"\u2713"}, "a?b\r\n"},
#endif
      // UTF-8: positions count characters, texts and characters are UTF-8.
      {"utf-8, position",
       "caf\xC3\xA9s\r\nna\xC3\xAFve",
       {kAt, u"|", 4},
       "caf\xC3\xA9|s\r\nna\xC3\xAFv|e\r\n"},
      {"utf-8, position past a four-byte character",
       "\xF0\x9F\x98\x80"
       "ab",
       {kAt, u"|", 1},
       "\xF0\x9F\x98\x80|ab\r\n"},
      {"utf-8, a unicode text", "\xC3\xA9", {kEnd, u"\u03A9"}, "\xC3\xA9\xCE\xA9\r\n"},
      {"utf-8, whole characters match",
       "\xC3\xA9t\xC3\xA9",
       {kAfter, u"!", 0, u"\u00E9"},
       "\xC3\xA9!t\xC3\xA9!\r\n"},
      {"utf-8, before a character",
       "\xC3\xA9t\xC3\xA9",
       {kBefore, u"\u2192", 0, u"t\u00E9"},
       "\xC3\xA9\xE2\x86\x92t\xC3\xA9\r\n"},
      // The mark stays first and is no part of the text.
      {"utf-8 mark, start",
       std::string(kUtf8Mark) + "a\r\nb",
       {kStart, u"> "},
       std::string(kUtf8Mark) + "> a\r\n> b\r\n"},
      {"utf-8 mark, position",
       std::string(kUtf8Mark) + "ab",
       {kAt, u"|", 1},
       std::string(kUtf8Mark) + "a|b\r\n"},
      {"utf-8 mark, end of an empty text",
       kUtf8Mark,
       {kEnd, u";"},
       std::string(kUtf8Mark) + ";\r\n"},
      // Behind a mark, a byte that begins no character passes through and
      // counts as one.
      {"utf-8 mark, stray bytes",
       std::string(kUtf8Mark) + "\xE9\xC3\xA9x",
       {kAt, u"|", 2},
       std::string(kUtf8Mark) + "\xE9\xC3\xA9|x\r\n"},
      // Windows-1252: byte for byte.
      {"ansi, position", "caf\xE9s", {kAt, u"|", 4}, "caf\xE9|s\r\n"},
      {"ansi, a text it holds", "caf\xE9", {kEnd, u"\u00E9\u20AC"}, "caf\xE9\xE9\x80\r\n"},
      {"ansi, characters it holds",
       "\x80\0\xFF\x81"s,
       {kBefore, u"\u20AC", 0, u"\0"s},
       "\x80\x80\0\xFF\x81\r\n"s},
      {"valid utf-8 but for a cut character: ansi",
       "caf\xC3\xA9\xC3",
       {kAt, u"|", 4},
       "caf\xC3|\xA9\xC3\r\n"},
      // UTF-16.
      {"utf-16 little endian to ansi",
       Utf16LittleEndianFile(u"Hi\r\nthere"),
       {kEnd, u";"},
       "Hi;\r\nthere;\r\n"},
      {"utf-16 big endian to ansi",
       "\xFE\xFF\0H\0i\0\r\0\n\0t"s,
       {kStart, u"\u00E9"},
       "\xE9Hi\r\n\xE9t\r\n"},
      {"utf-16 keeps what ansi cannot hold",
       Utf16LittleEndianFile(u"\u03A9\r\n\u20AC"),
       {kEnd, u";"},
       Utf16LittleEndianFile(u"\u03A9;\r\n\u20AC;\r\n")},
      {"utf-16 with a unicode text",
       Utf16LittleEndianFile(u"a\nb"),
       {kAt, u"\u2713", 1},
       Utf16LittleEndianFile(u"a\u2713\r\nb\u2713\r\n")},
      {"utf-16, a cut never splits a surrogate pair",
       Utf16LittleEndianFile(u"\U0001F600ab"),
       {kAt, u"|", 1},
       Utf16LittleEndianFile(u"\U0001F600|ab\r\n")},
      {"empty utf-16", "\xFF\xFE", {kEnd, u"x"}, "x\r\n"},
      {"empty ansi", "", {kAt, u"T", 4}, "T\r\n"},
      {"empty ansi, characters", "", {kAfter, u"T", 0, u"x"}, "\r\n"},
  };
  ExpectEdits(cases);
}

// --encoding ansi reads as the program always did; --encoding utf-8 takes
// every byte that begins no character as one of its own.
TEST(LineOperations, EncodingRules) {
  const FileCase cases[] = {
      {"ansi, utf-8 counted in bytes", "caf\xC3\xA9s", ReadAs(EncodingRule::Ansi, {kAt, u"|", 4}),
       "caf\xC3|\xA9s\r\n"},
      {"ansi, the mark is text", std::string(kUtf8Mark) + "a",
       ReadAs(EncodingRule::Ansi, {kStart, u"> "}), "> " + std::string(kUtf8Mark) + "a\r\n"},
      {"ansi, an ascii source", "a", ReadAs(EncodingRule::Ansi, {kEnd, u"\u00E9"}), "a\xE9\r\n"},
      {"utf-8, stray bytes count one each", "\xE9t\xC3\xA9x",
       ReadAs(EncodingRule::Utf8, {kAt, u"|", 3}), "\xE9t\xC3\xA9|x\r\n"},
      {"utf-8, a text into a 1252 file", "caf\xE9", ReadAs(EncodingRule::Utf8, {kEnd, u"\u00E9"}),
       "caf\xE9\xC3\xA9\r\n"},
      {"utf-8, the mark stays first", std::string(kUtf8Mark) + "a",
       ReadAs(EncodingRule::Utf8, {kStart, u"> "}), std::string(kUtf8Mark) + "> a\r\n"},
      {"utf-16 whatever the rule", Utf16LittleEndianFile(u"a"),
       ReadAs(EncodingRule::Ansi, {kEnd, u";"}), "a;\r\n"},
  };
  ExpectEdits(cases);
}

// Under LineBreakRule::Any the lines are those sed sees.
TEST(LineOperations, AnyLineBreak) {
  const auto any = [](EditRequest request) {
    request.LineBreaks = LineBreakRule::Any;
    return request;
  };
  const FileCase cases[] = {
      {"end, as sed 's/$/;/'", "alpha\nbeta\n", any({kEnd, u";"}), "alpha;\nbeta;\n"},
      {"end, no final break", "alpha\r\nbeta", any({kEnd, u";"}), "alpha;\r\nbeta;"},
      {"start, a lone cr", "a\rb", any({kStart, u"> "}), "> a\r> b"},
      {"position, utf-8", "\xC3\xA9t\xC3\xA9\n", any({kAt, u"|", 2}), "\xC3\xA9t|\xC3\xA9\n"},
      {"characters, nothing added", "a\nb", any({kAfter, u"!", 0, u"a"}), "a!\nb"},
      {"empty", "", any({kAt, u"|", 0}), ""},
  };
  ExpectEdits(cases);
}

// A few MiB of lines whose breaks, CR LF pairs and matches fall on every
// kind of block end, with one long line and stray CRs and LFs.
std::u16string GeneratedText(char16_t last_character) {
  std::mt19937 random(7);
  const std::u16string pieces[] = {
      u"ab", u"\r\n",         u"xyzzy",
      u"\r", u"\n",           u"a",
      u"b",  u"\u00E9\u20AC", u"0123456789012345678901234567890123456789"};
  std::u16string text;
  while (text.size() < (5u << 20) / 2) {
    text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
  }
  text += std::u16string(1u << 20, u'L');
  text += last_character;
  return text;
}

TEST(LineOperations, LargeFilesMatchTheWholeTextEdit) {
  TemporaryFolder folder;
  const std::u16string ansi_text = GeneratedText(u'\u00E9');
  const std::u16string unicode_text = GeneratedText(u'\u03A9');
  const std::u16string long_text(40, u'+');
  const EditRequest requests[] = {
      {LineEditMode::EndOfLine, u"<+>"},
      {LineEditMode::BeginningOfLine, u"<+>"},
      {LineEditMode::AtPosition, u"<+>", 3},
      {LineEditMode::AfterCharacters, u"<+>", 0, u"ab"},
      {LineEditMode::BeforeCharacters, u"<+>", 0, u"ab"},
      {LineEditMode::AfterCharacters, u"<+>", 0, u"a"},
      {LineEditMode::BeforeCharacters, u"<+>", 0, u"\n"},
      {LineEditMode::AfterCharacters, long_text, 0, u"b"},
  };
  const std::string utf8 = ToUtf8(ansi_text);
  for (const EditRequest& request : requests) {
    const int mode = static_cast<int>(request.Mode);
    EXPECT_TRUE(EditedFile(folder, utf8, request) == ToUtf8(EditText(ansi_text, request)) + "\r\n")
        << "utf-8, mode " << mode;
    // Read as ANSI, as it was before UTF-8 was told.
    EXPECT_TRUE(EditedFile(folder, utf8, ReadAs(EncodingRule::Ansi, request)) ==
                EncodeAnsi(EditText(DecodeAnsi(utf8), request)) + "\r\n")
        << "utf-8 read as ansi, mode " << mode;
    const std::string ansi_expected = EncodeAnsi(EditText(ansi_text, request)) + "\r\n";
    EXPECT_TRUE(EditedFile(folder, EncodeAnsi(ansi_text), request) == ansi_expected)
        << "ansi, mode " << mode;
    EXPECT_TRUE(EditedFile(folder, Utf16LittleEndianFile(ansi_text), request) == ansi_expected)
        << "utf-16 to ansi, mode " << mode;
    // Ω comes after megabytes of ANSI-only output: the output starts over.
    EXPECT_TRUE(EditedFile(folder, Utf16LittleEndianFile(unicode_text), request) ==
                Utf16LittleEndianFile(EditText(unicode_text, request) + u"\r\n"))
        << "utf-16 to utf-16, mode " << mode;
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"output.txt", "source.dat"}));
}

// The encoding is told from the first block read, which a small file
// fills whole: texts that end just before, at and after its end, and
// after the end of the next block, lose and repeat nothing.
TEST(LineOperations, TextsEndingAroundTheFirstBlocksReadWhole) {
  TemporaryFolder folder;
  const std::u16string text = GeneratedText(u'\u00E9').substr(0, 200000);
  const EditRequest request{LineEditMode::EndOfLine, u";"};
  for (const std::size_t length : {0, 1, 2, 3, 32767, 32768, 32769, 65535, 65536, 65537, 196609}) {
    const std::u16string part = text.substr(0, length);
    const std::string expected = EncodeAnsi(EditText(part, request)) + "\r\n";
    EXPECT_TRUE(EditedFile(folder, EncodeAnsi(part), request) == expected)
        << "ansi, " << length << " characters";
    EXPECT_TRUE(EditedFile(folder, Utf16LittleEndianFile(part), request) == expected)
        << "utf-16, " << length << " characters";
  }
}

// ASCII lines, longer than the first block that a source's encoding is
// first told from and than a block of the streamed edit.
std::string AsciiLinesPastTheFirstBlocks() {
  std::string lines;
  while (lines.size() < 300000) lines += "0123456789abcdef\r\n";
  return lines;
}

// The first block tells the encoding only for a start: a byte further on
// may show it otherwise, and the output goes on or starts over, as what
// it holds so far stays right or not.
TEST(LineOperations, BytesPastTheFirstBlockTellTheEncodingToo) {
  const std::string lines = AsciiLinesPastTheFirstBlocks();
  const struct {
    const char* name;
    std::string source;
    TextEncoding read_as;
  } sources[] = {
      {"utf-8, then an invalid byte",
       "\xC3\xA9"
       "a\r\n" +
           lines +
           "\xE9"
           "b",
       TextEncoding::Ansi},
      {"ascii, then utf-8",
       lines + "\xC3\xA9"
               "b\r\n",
       TextEncoding::Utf8},
      {"ascii, then utf-8, then an invalid byte",
       lines +
           "\xC3\xA9"
           "b\r\n" +
           lines +
           "\xE9"
           "b",
       TextEncoding::Ansi},
      {"ascii, then an ansi byte",
       lines + "\xE9"
               "b\r\n",
       TextEncoding::Ansi},
      {"ascii, then a character that the end cuts", lines + "\xC3", TextEncoding::Ansi},
  };
  const EditRequest requests[] = {
      {kAt, u"|", 1}, {kEnd, u"\u00E9"}, {kEnd, u";"}, {kAfter, u"!", 0, u"\u00E9"}};
  TemporaryFolder folder;
  for (const auto& source : sources) {
    const bool utf8 = source.read_as == TextEncoding::Utf8;
    const std::u16string text = utf8 ? DecodeUtf8(source.source) : DecodeAnsi(source.source);
    for (const EditRequest& request : requests) {
      const std::u16string edited = EditText(text, request) + u"\r\n";
      const std::string expected = utf8 ? ToUtf8(edited) : *EncodeAnsiExactly(edited);
      EXPECT_TRUE(EditedFile(folder, source.source, request) == expected)
          << source.name << ", mode " << static_cast<int>(request.Mode);
    }
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"output.txt", "source.dat"}));
}

// A character that the output's encoding cannot hold fails the file, named
// in the reason, and leaves nothing behind.
TEST(LineOperations, WhatTheOutputCannotHoldFailsTheFile) {
  const std::string no_such_omega =
      "\"\u03A9\" (U+03A9) in the text to insert cannot be written: this file's output is "
      "Windows-1252, which has no such character";
  const struct {
    const char* name;
    std::string source;
    EditRequest request;
    std::string reason;
  } cases[] = {
      {"ansi, the text", "caf\xE9", {kEnd, u"\u03A9\u2603"}, no_such_omega},
      {"ansi, the characters",
       "caf\xE9",
       {kAfter, u"!", 0, u"\u2713"},
       "\"\u2713\" (U+2713) in the characters to look for cannot be written: this file's output is "
       "Windows-1252, which has no such character"},
      {"ascii read as ansi", "a", ReadAs(EncodingRule::Ansi, {kEnd, u"\u03A9"}), no_such_omega},
      {"ascii until an ansi byte past the first block",
       AsciiLinesPastTheFirstBlocks() + "\xE9",
       {kEnd, u"\u03A9"},
       no_such_omega},
      {"a control character by its number",
       "caf\xE9",
       {kEnd, u"\u0085"},
       "U+0085 in the text to insert cannot be written: this file's output is Windows-1252, which "
       "has no such character"},
      {"half of a surrogate pair, whatever the source",
       Utf16LittleEndianFile(u"a"),
       {kEnd, std::u16string(1, char16_t{0xD83D})},
       "U+D83D in the text to insert is half of a surrogate pair, which is no character"},
  };
  for (const Staging& staging : kStagings) {
    for (const auto& c : cases) {
      TemporaryFolder folder;
      WriteBytes(folder / "source.dat", c.source);
      try {
        EditFile(folder / "source.dat", c.request, folder / "output.txt", staging.files);
        ADD_FAILURE() << c.name << ", " << staging.name << ": written";
      } catch (const EditError& error) {
        EXPECT_EQ(error.reason(), c.reason) << c.name << ", " << staging.name;
      }
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"source.dat"})
          << c.name << ", " << staging.name;
    }
  }
}

TEST(LineOperations, ReplacesItsSourceInPlace) {
  for (const Staging& staging : kStagings) {
    TemporaryFolder folder;
    WriteBytes(folder / "notes.txt", "one\r\ntwo");
    EditFile(folder / "notes.txt", {LineEditMode::EndOfLine, u"."}, folder / "notes.txt",
             staging.files);
    EXPECT_EQ(ReadBytes(folder / "notes.txt"), "one.\r\ntwo.\r\n") << staging.name;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"notes.txt"}) << staging.name;
  }
}

TEST(LineOperations, WritesThroughALinkAndKeepsIt) {
  for (const Staging& staging : kStagings) {
    TemporaryFolder folder;
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real" / "notes.txt", "one");
    std::error_code refused;
    fs::create_symlink(folder / "real" / "notes.txt", folder / "notes.txt", refused);
    if (refused) GTEST_SKIP() << "this system makes no symbolic links: " << refused.message();
    EditFile(folder / "notes.txt", {LineEditMode::EndOfLine, u"."}, folder / "notes.txt",
             staging.files);
    EXPECT_TRUE(fs::is_symlink(folder / "notes.txt")) << staging.name;
    EXPECT_EQ(ReadBytes(folder / "real" / "notes.txt"), "one.\r\n") << staging.name;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"notes.txt", "real"})) << staging.name;
    EXPECT_EQ(TemporaryFolder::NamesIn(folder / "real"), std::vector<std::string>{"notes.txt"})
        << staging.name;
  }
}

#ifndef _WIN32
// A new output takes its source's permission bits, as cp does, so a private
// file stays private; a replaced file keeps its own. (Windows keeps no
// permission bits: a file's access is its folder's, or its own list.)
TEST(LineOperations, PermissionsComeFromTheSourceOrTheReplacedFile) {
  const struct {
    const char* name;
    fs::perms source;
    std::optional<fs::perms> existing_output;  // nothing: the output is new
    bool in_place;
    fs::perms expected;
  } cases[] = {
      {"new output of a private source", fs::perms(0600), std::nullopt, false, fs::perms(0600)},
      {"new output of a shared source", fs::perms(0664), std::nullopt, false, fs::perms(0644)},
      {"new output of a program", fs::perms(0750), std::nullopt, false, fs::perms(0750)},
      {"replaced output", fs::perms(0600), fs::perms(0604), false, fs::perms(0604)},
      {"source replaced in place", fs::perms(0640), std::nullopt, true, fs::perms(0640)},
  };
  const mode_t saved_umask = ::umask(022);
  TemporaryFolder folder;
  for (const Staging& staging : kStagings) {
    for (const auto& c : cases) {
      const fs::path source = folder / "source.csv";
      const fs::path output = c.in_place ? source : folder / "source.txt";
      fs::remove(folder / "source.txt");
      WriteBytes(source, "x");
      fs::permissions(source, c.source);
      if (c.existing_output) {
        WriteBytes(output, "old");
        fs::permissions(output, *c.existing_output);
      }
      EditFile(source, {LineEditMode::EndOfLine, u";"}, output, staging.files);
      EXPECT_EQ(fs::status(output).permissions(), c.expected) << c.name << ", " << staging.name;
    }
  }
  ::umask(saved_umask);
}
#endif

// The system's own words for an error: "Input/output error" on Linux.
std::string SystemWords(std::errc condition) { return SystemError(condition).message(); }

// Whatever fails, the target keeps its bytes, even when it is the source,
// and no partial file is left in the folder.
TEST(LineOperations, AFailureLeavesEverythingAsItWas) {
  const std::string original = "keep\r\nme\r\n" + std::string(3u << 20, 'k');
  const struct {
    const char* name;
    std::function<void(FaultyFileSystem&)> fault;
    std::string reason;
  } faults[] = {
      {"unreadable source", [](auto& f) { f.refuse_input = true; },
       "permission to read the file is denied"},
      {"read fails half-way", [](auto& f) { f.read_fails_after = 1u << 20; },
       "reading the file failed: " + SystemWords(std::errc::io_error)},
      {"read-only folder", [](auto& f) { f.refuse_output = true; },
       "the output folder cannot be written: " + SystemWords(std::errc::read_only_file_system)},
      {"disk full half-way", [](auto& f) { f.disk_full_after = 2u << 20; },
       "writing the output failed: " + SystemWords(std::errc::no_space_on_device)},
      {"disk full at the end", [&original](auto& f) { f.disk_full_after = original.size(); },
       "writing the output failed: " + SystemWords(std::errc::no_space_on_device)},
      {"output cannot replace the target", [](auto& f) { f.refuse_commit = true; },
       "the output cannot replace the file there: " +
           SystemWords(std::errc::operation_not_permitted)},
  };
  // Where the output goes: over the source, into a new file, over an
  // earlier output.
  const struct {
    const char* name;
    const char* output;
    std::optional<std::string> before;
  } targets[] = {
      {"source itself", "data.txt", std::nullopt},
      {"new output", "new.txt", std::nullopt},
      {"existing output", "old.txt", "old output"},
  };
  TemporaryFolder folder;
  const fs::path source = folder / "data.txt";
  for (const Staging& staging : kStagings) {
    for (const auto& target : targets) {
      for (const auto& c : faults) {
        const std::string name = std::string(c.name) + ", " + target.name + ", " + staging.name;
        fs::remove(folder / "new.txt");
        WriteBytes(source, original);
        if (target.before) WriteBytes(folder / target.output, *target.before);
        const std::vector<std::string> names_before = folder.Names();
        FaultyFileSystem files(staging.files);
        c.fault(files);
        try {
          EditFile(source, {LineEditMode::EndOfLine, u";"}, folder / target.output, files);
          ADD_FAILURE() << name << ": no failure";
        } catch (const EditError& error) {
          EXPECT_EQ(error.reason(), c.reason) << name;
        }
        EXPECT_TRUE(ReadBytes(source) == original) << name << ": the source changed";
        if (target.before) {
          EXPECT_EQ(ReadBytes(folder / target.output), *target.before) << name;
        }
        EXPECT_EQ(folder.Names(), names_before) << name;
      }
    }
  }
}

// Keeps a folder append-only while it lives: files can be added to it, but
// none removed or renamed. Setting the attribute takes chattr and the right
// to use it, which not every test machine grants.
class AppendOnly {
 public:
  explicit AppendOnly(const fs::path& folder) : folder_(folder) {
    set_ = std::system(("chattr +a '" + folder.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~AppendOnly() {
    if (set_) static_cast<void>(std::system(("chattr -a '" + folder_.string() + "'").c_str()));
  }
  bool set() const { return set_; }

 private:
  fs::path folder_;
  bool set_ = false;
};

// A replacement passes through a named file, and so does every output
// staged in one: in an append-only folder that file could be neither moved
// into place nor removed, so the output is refused before it is written. A
// new output staged in an unnamed file is linked into place directly.
TEST(LineOperations, AnAppendOnlyFolderKeepsItsFilesAndGetsNoStagingFile) {
  const std::string refused =
      "the output folder is append-only: files can be added to it, but none replaced or renamed";
  const struct {
    const char* name;
    const Staging& staging;
    const char* output;
    std::optional<std::string> reason;  // nothing: the output is written
  } cases[] = {
      {"replacement, unnamed staging", kStagings[0], "data.txt", refused},
      {"replacement, named staging", kStagings[1], "data.txt", refused},
      {"new output, unnamed staging", kStagings[0], "new.txt", std::nullopt},
      {"new output, named staging", kStagings[1], "new.txt", refused},
  };
  for (const auto& c : cases) {
    TemporaryFolder sources;
    TemporaryFolder outputs;
    WriteBytes(sources / "data.csv", "new");
    WriteBytes(outputs / "data.txt", "old");
    const AppendOnly append_only(outputs.path());
    if (!append_only.set()) GTEST_SKIP() << "this machine cannot make a folder append-only";
    try {
      EditFile(sources / "data.csv", {LineEditMode::EndOfLine, u";"}, outputs / c.output,
               c.staging.files);
      EXPECT_FALSE(c.reason) << c.name << ": written";
      EXPECT_EQ(ReadBytes(outputs / c.output), "new;\r\n") << c.name;
    } catch (const EditError& error) {
      EXPECT_EQ(error.reason(), c.reason.value_or("none")) << c.name;
    }
    std::vector<std::string> expected_names{"data.txt"};
    if (!c.reason && c.output != expected_names[0]) expected_names.push_back(c.output);
    EXPECT_EQ(outputs.Names(), expected_names) << c.name;
    EXPECT_EQ(ReadBytes(outputs / "data.txt"), "old") << c.name;
  }
}

TEST(LineOperations, RefusalsNameTheFileAndWriteNothing) {
  TemporaryFolder folder;
  WriteBytes(folder / "in.txt", "text");
  fs::create_directory(folder / "sub");
#ifdef _WIN32
  // Windows keeps its pipes out of folders; its null device is no regular
  // file either.
  const fs::path not_a_file = "NUL";
#else
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const fs::path not_a_file = folder / "pipe";
#endif
  const std::vector<std::string> names_before = folder.Names();
  const struct {
    const char* name;
    fs::path source;
    EditRequest request;
    fs::path output;
    fs::path named;
    const char* reason;
  } cases[] = {
      {"missing source",
       folder / "gone.txt",
       {LineEditMode::EndOfLine, u";"},
       folder / "gone-out.txt",
       folder / "gone.txt",
       "the file does not exist"},
      {"source is a folder",
       folder / "sub",
       {LineEditMode::EndOfLine, u";"},
       folder / "sub-out.txt",
       folder / "sub",
       "it is a folder, not a file"},
      {"negative position",
       folder / "in.txt",
       {LineEditMode::AtPosition, u";", -2},
       folder / "out.txt",
       folder / "in.txt",
       "the character position -2 is negative"},
      {"output names a folder",
       folder / "in.txt",
       {LineEditMode::EndOfLine, u";"},
       folder / "sub",
       folder / "sub",
       "the output path names a folder"},
      {"output folder missing",
       folder / "in.txt",
       {LineEditMode::EndOfLine, u";"},
       folder / "nowhere" / "out.txt",
       folder / "nowhere" / "out.txt",
       "the output folder does not exist"},
      // Refused at once, not after waiting for a writer that never comes.
      {"source is a pipe",
       not_a_file,
       {LineEditMode::EndOfLine, u";"},
       folder / "pipe-out.txt",
       not_a_file,
       "it is not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      EditFile(c.source, c.request, c.output);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const EditError& error) {
      EXPECT_EQ(error.path(), c.named) << c.name;
      EXPECT_EQ(error.reason(), c.reason) << c.name;
    }
  }
  EXPECT_EQ(folder.Names(), names_before);
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

}  // namespace
}  // namespace brindlewick
