#include "engine/read_progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/line_operations.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

TEST(ReadProgressFileSystem, TellsHowFarAnEditHasReadItsSource) {
  const std::u16string many_lines = [] {
    std::u16string text;
    for (int i = 0; i < 100'000; ++i) text += u"a line\r\n";
    return text;
  }();
  const struct {
    const char* name;
    std::string bytes;
    int start_overs;
  } cases[] = {
      {"ANSI over several blocks", std::string(800'000, 'x'), 0},
      // A character that ANSI cannot hold, late: the output starts over as
      // UTF-16, and so does the reading.
      {"UTF-16 that starts over", Utf16LittleEndianFile(many_lines + u"\u03A9"), 1},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    WriteBytes(folder / "source", c.bytes);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    ReadProgressFileSystem files(DefaultFileSystem(), [&](std::uint64_t read, std::uint64_t size) {
      told.emplace_back(read, size);
    });

    EditFile(folder / "source", {.Mode = LineEditMode::EndOfLine, .Text = u";"}, folder / "out.txt",
             files);

    const std::uint64_t size = c.bytes.size();
    ASSERT_GT(told.size(), 3U) << c.name;
    EXPECT_EQ(told.front().first, 0U) << c.name;
    EXPECT_EQ(told.back().first, size) << c.name;
    int start_overs = 0;
    for (std::size_t i = 0; i < told.size(); ++i) {
      EXPECT_EQ(told[i].second, size) << c.name;
      EXPECT_LE(told[i].first, size) << c.name;
      if (i > 0 && told[i].first < told[i - 1].first) {
        EXPECT_EQ(told[i].first, 0U) << c.name;
        ++start_overs;
      }
    }
    EXPECT_EQ(start_overs, c.start_overs) << c.name;
  }
}

// The window reads through this file system: a large file must still be
// readable at any offset, so that its edit can be shared among threads.
TEST(ReadProgressFileSystem, KeepsReadingAtAnyOffset) {
  TemporaryFolder folder;
  WriteBytes(folder / "source", "0123456789");
  ReadProgressFileSystem files(DefaultFileSystem(), [](std::uint64_t, std::uint64_t) {});
  const std::unique_ptr<InputFile> input = files.OpenInput(folder / "source");
  ASSERT_NE(input->offset_reads(), nullptr);
  char bytes[4];
  EXPECT_EQ(input->offset_reads()->ReadAt(6, bytes), 4U);
  EXPECT_EQ(std::string(bytes, 4), "6789");
}

}  // namespace
}  // namespace brindlewick
