#include "cli/replayable_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/edit_error.h"

namespace brindlewick {
namespace {

// Text that can be read once, in pieces of at most max_piece bytes, as a
// pipe hands out what it holds; rewinding fails as it does for a pipe.
class OnceInput : public InputFile {
 public:
  OnceInput(std::string text, std::size_t max_piece)
      : text_(std::move(text)), max_piece_(max_piece) {}
  std::uint64_t Size() const override { return 0; }
  std::filesystem::perms Permissions() const override { return kPlainFilePermissions; }
  std::size_t Read(std::span<char> buffer) override {
    const std::size_t count = std::min({buffer.size(), max_piece_, text_.size() - at_});
    std::copy_n(text_.data() + at_, count, buffer.data());
    at_ += count;
    return count;
  }
  void Rewind() override { throw EditError("standard input", "it can be read only once"); }

 private:
  std::string text_;
  std::size_t max_piece_;
  std::size_t at_ = 0;
};

// Reads up to count bytes, in pieces of random size.
std::string ReadSome(InputFile& input, std::size_t count, std::mt19937& random) {
  std::string got;
  char block[512];
  while (got.size() < count) {
    const std::size_t want = std::min<std::size_t>(count - got.size(), 1 + random() % sizeof block);
    const std::size_t step = input.Read({block, want});
    if (step == 0) break;
    got.append(block, step);
  }
  return got;
}

TEST(ReplayableInputTest, ReadsTheSameBytesAgainAfterRewindingUntilItStopsKeeping) {
  std::mt19937 random(7);
  std::string text(20000, '\0');
  for (char& c : text) c = static_cast<char>(random());
  // Kept in memory alone, partly in memory and partly in a scratch file,
  // and in a scratch file alone.
  for (const std::size_t memory_bytes : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{0}}) {
    for (const std::size_t read_first : {std::size_t{0}, std::size_t{2}, std::size_t{9000}}) {
      SCOPED_TRACE(testing::Message()
                   << "memory " << memory_bytes << ", read first " << read_first);
      ReplayableInput input(std::make_unique<OnceInput>(text, 1000), memory_bytes);
      EXPECT_EQ(ReadSome(input, read_first, random), text.substr(0, read_first));
      input.Rewind();
      EXPECT_EQ(ReadSome(input, 15000, random), text.substr(0, 15000));
      input.Rewind();
      EXPECT_EQ(ReadSome(input, read_first, random), text.substr(0, read_first));
      input.StopKeeping();
      EXPECT_EQ(ReadSome(input, text.size(), random), text.substr(read_first));
      EXPECT_THROW(input.Rewind(), EditError);
    }
  }
}

}  // namespace
}  // namespace brindlewick
