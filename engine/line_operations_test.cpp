#include "engine/line_operations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include "engine/codec.h"
#include "engine/edit_error.h"
#include "engine/faulty_file_system.h"
#include "engine/line_edit.h"
#include "engine/test_files.h"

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

TEST(LineOperations, EncodingsOfSourceAndOutput) {
  const struct {
    const char* name;
    std::string source;
    EditRequest request;
    std::string expected;
  } cases[] = {
      {"utf-16 little endian to ansi", Utf16LittleEndianFile(u"Hi\r\nthere"),
       {LineEditMode::EndOfLine, u";"}, "Hi;\r\nthere;\r\n"},
      {"utf-16 big endian to ansi", "\xFE\xFF\0H\0i\0\r\0\n\0t"s,
       {LineEditMode::BeginningOfLine, u"\u00E9"}, "\xE9Hi\r\n\xE9t\r\n"},
      {"utf-16 keeps what ansi cannot hold", Utf16LittleEndianFile(u"\u03A9\r\n\u20AC"),
       {LineEditMode::EndOfLine, u";"}, Utf16LittleEndianFile(u"\u03A9;\r\n\u20AC;\r\n")},
      {"utf-16 with a unicode text", Utf16LittleEndianFile(u"a\nb"),
       {LineEditMode::AtPosition, u"\u2713", 1}, Utf16LittleEndianFile(u"a\u2713\r\nb\u2713\r\n")},
      {"empty utf-16", "\xFF\xFE", {LineEditMode::EndOfLine, u"x"}, "x\r\n"},
      {"ansi with a unicode text", "a\r\nb", {LineEditMode::EndOfLine, u"\u2713"}, "a?\r\nb?\r\n"},
      {"ansi never holds unicode characters", "a?b", {LineEditMode::AfterCharacters, u"!", 0, u"\u2713"},
       "a?b\r\n"},
      {"ansi bytes and nul pass through", "\x80\0\xFF\x81"s, {LineEditMode::BeforeCharacters, u"\u20AC", 0, u"\0"s},
       "\x80\x80\0\xFF\x81\r\n"s},
      {"empty ansi", "", {LineEditMode::AtPosition, u"T", 4}, "T\r\n"},
      {"empty ansi, characters", "", {LineEditMode::AfterCharacters, u"T", 0, u"x"}, "\r\n"},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    EXPECT_EQ(EditedFile(folder, c.source, c.request), c.expected) << c.name;
  }
}

// A few MiB of lines whose breaks, CR LF pairs and matches fall on every
// kind of block end, with one long line and stray CRs and LFs.
std::u16string GeneratedText(char16_t last_character) {
  std::mt19937 random(7);
  const std::u16string pieces[] = {u"ab", u"\r\n", u"xyzzy", u"\r", u"\n", u"a", u"b", u"\u00E9\u20AC",
                                   u"0123456789012345678901234567890123456789"};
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
  for (const EditRequest& request : requests) {
    const int mode = static_cast<int>(request.Mode);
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
    fs::create_symlink(folder / "real" / "notes.txt", folder / "notes.txt");
    EditFile(folder / "notes.txt", {LineEditMode::EndOfLine, u"."}, folder / "notes.txt",
             staging.files);
    EXPECT_TRUE(fs::is_symlink(folder / "notes.txt")) << staging.name;
    EXPECT_EQ(ReadBytes(folder / "real" / "notes.txt"), "one.\r\n") << staging.name;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"notes.txt", "real"})) << staging.name;
    EXPECT_EQ(TemporaryFolder::NamesIn(folder / "real"), std::vector<std::string>{"notes.txt"})
        << staging.name;
  }
}

// A new output takes its source's permission bits, as cp does, so a private
// file stays private; a replaced file keeps its own.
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

// Whatever fails, the target keeps its bytes, even when it is the source,
// and no partial file is left in the folder.
TEST(LineOperations, AFailureLeavesEverythingAsItWas) {
  const std::string original = "keep\r\nme\r\n" + std::string(3u << 20, 'k');
  const struct {
    const char* name;
    std::function<void(FaultyFileSystem&)> fault;
    const char* reason;
  } faults[] = {
      {"unreadable source", [](auto& f) { f.refuse_input = true; },
       "permission to read the file is denied"},
      {"read fails half-way", [](auto& f) { f.read_fails_after = 1u << 20; },
       "reading the file failed: Input/output error"},
      {"read-only folder", [](auto& f) { f.refuse_output = true; },
       "the output folder cannot be written: Read-only file system"},
      {"disk full half-way", [](auto& f) { f.disk_full_after = 2u << 20; },
       "writing the output failed: No space left on device"},
      {"disk full at the end", [&original](auto& f) { f.disk_full_after = original.size(); },
       "writing the output failed: No space left on device"},
      {"output cannot replace the target", [](auto& f) { f.refuse_commit = true; },
       "the output cannot replace the file there: Operation not permitted"},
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
        const std::string name =
            std::string(c.name) + ", " + target.name + ", " + staging.name;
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
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    fs::path source;
    EditRequest request;
    fs::path output;
    fs::path named;
    const char* reason;
  } cases[] = {
      {"missing source", folder / "gone.txt", {LineEditMode::EndOfLine, u";"}, folder / "gone-out.txt",
       folder / "gone.txt", "the file does not exist"},
      {"source is a folder", folder / "sub", {LineEditMode::EndOfLine, u";"}, folder / "sub-out.txt",
       folder / "sub", "it is a folder, not a file"},
      {"negative position", folder / "in.txt", {LineEditMode::AtPosition, u";", -2}, folder / "out.txt",
       folder / "in.txt", "the character position -2 is negative"},
      {"output names a folder", folder / "in.txt", {LineEditMode::EndOfLine, u";"}, folder / "sub",
       folder / "sub", "the output path names a folder"},
      {"output folder missing", folder / "in.txt", {LineEditMode::EndOfLine, u";"},
       folder / "nowhere" / "out.txt", folder / "nowhere" / "out.txt", "the output folder does not exist"},
      // Refused at once, not after waiting for a writer that never comes.
      {"source is a pipe", folder / "pipe", {LineEditMode::EndOfLine, u";"},
       folder / "pipe-out.txt", folder / "pipe", "it is not a regular file"},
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
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.txt", "pipe", "sub"}));
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

}  // namespace
}  // namespace brindlewick
