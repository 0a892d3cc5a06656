#include "engine/piece_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/edit_error.h"
#include "engine/edit_workers.h"
#include "engine/failure_reason.h"
#include "engine/line_operations.h"
#include "engine/testing/any_break.h"
#include "engine/testing/faulty_file_system.h"
#include "engine/testing/test_files.h"
#include "engine/vector_width.h"

namespace brindlewick {
namespace {

using std::string_literals::operator""s;

constexpr LineEditMode kEnd = LineEditMode::EndOfLine;
constexpr LineEditMode kStart = LineEditMode::BeginningOfLine;
constexpr LineEditMode kAt = LineEditMode::AtPosition;
constexpr LineEditMode kAfter = LineEditMode::AfterCharacters;
constexpr LineEditMode kBefore = LineEditMode::BeforeCharacters;

// A text repeated with its lines shifted by one unit more each time, so
// that its breaks, characters and matches fall on every place a piece may
// begin or end.
std::string Shifted(const std::string& text, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += std::string(static_cast<std::size_t>(i % 7), 'x') + text;
  return whole;
}

std::u16string Shifted(const std::u16string& text, int times) {
  std::u16string whole;
  for (int i = 0; i < times; ++i)
    whole += std::u16string(static_cast<std::size_t>(i % 7), u'x') + text;
  return whole;
}

struct EdgeSource {
  const char* name;
  std::string bytes;
};

// Sources whose pieces meet at what the edit must keep whole.
std::vector<EdgeSource> EdgeSources() {
  const std::string ascii_lines = Shifted("ab,c\r\n\r\nd\ra\nb", 40);
  return {
      {"cr lf pairs split across pieces", Shifted("a,b\r\nc\r", 60)},
      {"matches across an edge", Shifted("aa\naaa\r\na\nb\r\n", 50)},
      {"utf-8 characters at an edge",
       Shifted("\xC3\xA9\n\xE2\x82\xAC\r\n\xF0\x9F\x98\x80,\r\n", 40)},
      {"utf-16 surrogate pairs at an edge",
       Utf16LittleEndianFile(Shifted(u"\U0001F600\n\U0001F600a\r\nb,\u00E9\r\n", 40))},
      {"utf-16 that ansi cannot hold late",
       Utf16LittleEndianFile(Shifted(u"ab\r\n", 80) + u"\u03A9")},
      {"ascii, then utf-8 late", ascii_lines + "\xC3\xA9t\xC3\xA9\r\n" + ascii_lines},
      {"utf-8, then a late byte that disproves it", "\xC3\xA9\r\n" + ascii_lines + "\xE9z"},
      {"ascii, then utf-8, then a byte that disproves it",
       ascii_lines + "\xC3\xA9\r\n" + ascii_lines + "\xE9" + ascii_lines},
  };
}

const EditRequest kRequests[] = {
    {kEnd, u";"},
    {kEnd, u"\u00E9"},
    {kStart, u"> "},
    {kAt, u"|", 2},
    {kAt, u"<\u20AC>", 1},
    {kAfter, u"*", 0, u"a\na"},
    {kAfter, u"!", 0, u"aa"},
    {kBefore, u"<>", 0, u"\r\n"},
    {kBefore, u"#", 0, u","},
    AnyBreak({kEnd, u";"}),
    AnyBreak({kStart, u"> "}),
    AnyBreak({kAt, u"|", 1}),
};

// The output, or the reason the edit failed.
std::string EditedOrReason(const TemporaryFolder& folder, const EditRequest& request,
                           const EditSharing& sharing) {
  try {
    EditFile(folder / "source.dat", request, folder / "output.txt", DefaultFileSystem(), sharing);
    return ReadBytes(folder / "output.txt");
  } catch (const EditError& error) {
    return "failed: " + error.reason();
  }
}

// Restores the widest vector width when a test ends.
class VectorWidthGuard {
 public:
  ~VectorWidthGuard() { UseVectorWidth(VectorWidth::k64); }
};

// Cut into pieces of a few bytes, at every vector width, a file edits to
// the bytes the edit of one piece without vectors gives.
TEST(PieceEdit, EveryPieceSizeAndVectorWidthGivesTheOnePieceOutput) {
  const VectorWidthGuard guard;
  EditWorkers workers(3);
  TemporaryFolder folder;
  for (const EdgeSource& source : EdgeSources()) {
    WriteBytes(folder / "source.dat", source.bytes);
    for (const EditRequest& request : kRequests) {
      UseVectorWidth(VectorWidth::kNone);
      const std::string expected = EditedOrReason(folder, request, {.workers = nullptr});
      for (const VectorWidth width : AvailableVectorWidths()) {
        UseVectorWidth(width);
        for (const std::uint64_t piece_bytes : {1, 4, 61}) {
          const EditSharing sharing{
              .workers = &workers, .least_bytes = 0, .piece_bytes = piece_bytes};
          EXPECT_TRUE(EditedOrReason(folder, request, sharing) == expected)
              << source.name << ", mode " << static_cast<int>(request.Mode) << ", line breaks "
              << static_cast<int>(request.LineBreaks) << ", " << piece_bytes
              << "-byte pieces, width " << static_cast<int>(width);
        }
      }
    }
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"output.txt", "source.dat"}));
}

// A failure in any piece fails the file as it fails one piece, and leaves
// the target as it was.
TEST(PieceEdit, AFailingPieceFailsTheFileAndLeavesNothing) {
  TemporaryFolder folder;
  const std::string source = Shifted("a,b\r\nc\r\n", 2000);
  WriteBytes(folder / "source.dat", source);
  WriteBytes(folder / "output.txt", "old");
  EditWorkers workers(3);
  const EditSharing sharing{.workers = &workers, .least_bytes = 0, .piece_bytes = 100};
  for (const bool read_fails : {true, false}) {
    FaultyFileSystem files;
    if (read_fails) files.read_fails_after = source.size() / 2;
    if (!read_fails) files.disk_full_after = source.size() / 3;
    try {
      EditFile(folder / "source.dat", {kEnd, u";"}, folder / "output.txt", files, sharing);
      ADD_FAILURE() << "written, read fails: " << read_fails;
    } catch (const EditError& error) {
      EXPECT_EQ(error.reason(),
                read_fails
                    ? "reading the file failed: " + SystemError(std::errc::io_error).message()
                    : "writing the output failed: " +
                          SystemError(std::errc::no_space_on_device).message());
    }
    EXPECT_EQ(ReadBytes(folder / "output.txt"), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"output.txt", "source.dat"}));
  }
}

}  // namespace
}  // namespace brindlewick
