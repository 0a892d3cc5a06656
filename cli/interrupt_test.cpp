#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#endif

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/testing/child_process.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

// These tests stop the built brindlewick-batch with a signal in the middle
// of a large output and check that it leaves nothing behind and harms no
// file. Windows has no signals between processes: there it is ended at
// once, as Task Manager ends a program.

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// A source of zeros without a line break, held sparse on disk so that it
// costs nothing to make.
constexpr std::uintmax_t kSourceBytes = std::uintmax_t{256} << 20;
// How much of the output is written when the signal comes.
constexpr std::uint64_t kWrittenBeforeSignal = std::uint64_t{16} << 20;

#ifdef _WIN32
// True once the program writes its output in folder. Windows tells no one
// else how far a file is written, and lists the length of a file being
// written late: the staging file is there, and a tenth of a second later
// the program is well into writing it, far from the moment it was created.
bool IsWritingInto(const RunningProgram&, const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".partial") continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
  }
  return false;
}
#else
// How much a program has written, counted by the system over all its
// writes wherever they went (its outputs are written at offsets, so the
// position of its descriptor tells nothing), once it has a file open for
// writing in folder (its staging file); nothing while it has none. From
// /proc.
std::optional<std::uint64_t> WrittenInto(pid_t pid, const fs::path& folder) {
  const fs::path process = "/proc/" + std::to_string(pid);
  std::error_code error;
  for (fs::directory_iterator entry(process / "fd", error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code unreadable;
    if (fs::read_symlink(entry->path(), unreadable).parent_path() != folder) continue;
    std::ifstream info(process / "fdinfo" / entry->path().filename());
    std::string pos_key;
    std::string flags_key;
    std::uint64_t pos = 0;
    std::string flags;  // octal
    if (!(info >> pos_key >> pos >> flags_key >> flags) ||
        (std::stoul(flags, nullptr, 8) & 3) == 0) {
      continue;
    }
    std::ifstream io(process / "io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
      if (key == "wchar:") return value;
    }
  }
  return std::nullopt;
}

// True once the program has written a good part of its output in folder.
bool IsWritingInto(const RunningProgram& program, const fs::path& folder) {
  return WrittenInto(program.pid(), folder).value_or(0) >= kWrittenBeforeSignal;
}
#endif

// True when the file holds exactly kSourceBytes zeros.
bool HoldsTheSourceZeros(const fs::path& path) {
  if (fs::file_size(path) != kSourceBytes) return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      if (block[static_cast<std::size_t>(i)] != 0) return false;
    }
  }
  return true;
}

enum class Target { NewOutput, ExistingOutput, SourceInPlace };

struct InterruptCase {
  const char* name;
  int signal;          // 0: ended at once, on Windows
  bool named_staging;  // as where the file system has no unnamed files
  Target target;
};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.name; }

class InterruptTest : public testing::TestWithParam<InterruptCase> {};

TEST_P(InterruptTest, LeavesNothingBehindAndHarmsNothing) {
  const InterruptCase& c = GetParam();
  TemporaryFolder sources;
  TemporaryFolder outputs;
  const fs::path source =
      c.target == Target::SourceInPlace ? outputs / "big.txt" : sources / "big.csv";
  WriteBytes(source, "");
  fs::resize_file(source, kSourceBytes);
  const std::string earlier_output = "an earlier output\r\n";
  if (c.target == Target::ExistingOutput) WriteBytes(outputs / "big.txt", earlier_output);
  const std::vector<std::string> names_before = outputs.Names();

  RunningProgram program(BRINDLEWICK_BATCH_PROGRAM,
                         {"-m", "end", "-t", ";", "-o", outputs.path().string(), source.string()},
                         c.named_staging ? std::vector<std::string>{"BRINDLEWICK_NAMED_STAGING=1"}
                                         : std::vector<std::string>{});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!IsWritingInto(program, outputs.path())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the output was never half-written";
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
#ifdef _WIN32
  program.Kill();
#else
  ASSERT_EQ(::kill(program.pid(), c.signal), 0);
#endif
  const ProgramOutcome outcome = program.Wait();

  EXPECT_EQ(outcome.signal, c.signal) << outcome.err;
  EXPECT_EQ(outputs.Names(), names_before);
  if (c.target == Target::ExistingOutput) {
    EXPECT_EQ(ReadBytes(outputs / "big.txt"), earlier_output);
  }
  EXPECT_TRUE(HoldsTheSourceZeros(source)) << "the source changed";
}

constexpr Target kNew = Target::NewOutput;
constexpr Target kExisting = Target::ExistingOutput;
constexpr Target kInPlace = Target::SourceInPlace;

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(EndedAtOnce, InterruptTest,
                         testing::Values(InterruptCase{"KillNewOutput", 0, false, kNew},
                                         InterruptCase{"KillExistingOutput", 0, false, kExisting},
                                         InterruptCase{"KillInPlace", 0, false, kInPlace}),
                         RowName());
#else
INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest,
                         testing::Values(
                             // An unnamed staging file goes with the process, however it ends.
                             InterruptCase{"InterruptNewOutput", SIGINT, false, kNew},
                             InterruptCase{"InterruptExistingOutput", SIGINT, false, kExisting},
                             InterruptCase{"InterruptInPlace", SIGINT, false, kInPlace},
                             InterruptCase{"TerminateNewOutput", SIGTERM, false, kNew},
                             InterruptCase{"TerminateExistingOutput", SIGTERM, false, kExisting},
                             InterruptCase{"TerminateInPlace", SIGTERM, false, kInPlace},
                             InterruptCase{"KillNewOutput", SIGKILL, false, kNew},
                             InterruptCase{"KillExistingOutput", SIGKILL, false, kExisting},
                             InterruptCase{"KillInPlace", SIGKILL, false, kInPlace},
                             // A named one is removed before the signal ends the program; no
                             // program can do that for SIGKILL.
                             InterruptCase{"NamedStagingInterruptNewOutput", SIGINT, true, kNew},
                             InterruptCase{"NamedStagingInterruptExistingOutput", SIGINT, true,
                                           kExisting},
                             InterruptCase{"NamedStagingTerminateInPlace", SIGTERM, true, kInPlace},
                             InterruptCase{"NamedStagingHangUpNewOutput", SIGHUP, true, kNew}),
                         RowName());
#endif

}  // namespace
}  // namespace brindlewick
