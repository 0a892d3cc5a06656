// The built brindlewick-batch started as a shell may start it: with its
// standard streams closed or on a full device, in a folder that was
// removed, under a file-size limit, with standard error on a pipe that no
// one reads, killed outright, or as another user in a shared folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "cli/exit_status.h"
#include "cli/testing/child_process.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Runs script in /bin/sh, where "$0" is brindlewick-batch and "$1"... are
// the arguments.
ProgramOutcome RunInShell(const std::string& script, std::vector<std::string> arguments = {}) {
  // Puts the shell's own arguments first: RunInShell(s, {"a"}) runs /bin/sh -c s <program> a. The
  // outcome is the shell's, which is the program's own wherever the script ends by exec.
  arguments.insert(arguments.begin(), {"-c", script, BRINDLEWICK_BATCH_PROGRAM});
  return RunProgram("/bin/sh", arguments);
}

// A source of zeros without a line break, sparse on disk, long enough that
// its edit is seen under way.
void WriteLargeSource(const fs::path& path) {
  // Creates the file empty, then resize_file pads it with zero bytes up to 256 << 20 = 268,435,456
  // bytes.
  WriteBytes(path, "");
  fs::resize_file(path, std::uintmax_t{256} << 20);
}

// Looks only at the folder's direct entries and answers true at the first name ending in .partial.
// directory_iterator, called without an error code, throws if the folder cannot be listed.
bool HoldsStagingFile(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".partial") return true;
  }
  return false;
}

class ProcessStateTest : public testing::Test {
 protected:
  TemporaryFolder src_;
  TemporaryFolder out_;
};

TEST_F(ProcessStateTest, ClosedStandardStreamsLeaveTheirNumbersToNoFile) {
  WriteLargeSource(src_ / "big.csv");
  // The shell closes descriptors 0, 1 and 2 before exec, so the program starts with no standard
  // stream open; the big source keeps it busy long enough to be inspected.
  RunningProgram program(
      "/bin/sh", {"-c", "exec \"$0\" \"$@\" <&- >&- 2>&-", BRINDLEWICK_BATCH_PROGRAM, "-m", "1",
                  "-t", ";", "-o", out_.path().string(), (src_ / "big.csv").string()});
  // Once the output is under way, every file the program has is open.
  const fs::path descriptors = "/proc/" + std::to_string(program.pid()) + "/fd";
  std::vector<fs::path> standard(3);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 100 microseconds until some descriptor points into the output folder, and fails
  // after 30 seconds.
  for (bool writing = false; !writing;) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the output was never under way";
    std::error_code gone;
    std::size_t open = 0;
    for (fs::directory_iterator entry(descriptors, gone), end; !gone && entry != end;
         entry.increment(gone), ++open) {
      std::error_code unreadable;
      const fs::path file = fs::read_symlink(entry->path(), unreadable);
      writing = writing || file.parent_path() == out_.path();
      const std::string number = entry->path().filename().string();
      // Names in /proc/<pid>/fd are decimal numbers, so a one-character name no greater than '2'
      // is descriptor 0, 1 or 2.
      if (number.size() == 1 && number[0] <= '2') standard[std::stoul(number)] = file;
    }
    // No entries and no sign of writing means the descriptor list is gone or unreadable, so the
    // program ended before it was seen working.
    ASSERT_TRUE(open > 0 || writing) << "the program ended before its output was seen";
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // While the output is open, descriptors 0, 1 and 2 must each be held by /dev/null.
  EXPECT_THAT(standard, testing::Each(fs::path("/dev/null")));
  EXPECT_EQ(program.Wait().status, kExitSuccess);
}

struct UnwritableOutputCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
};

class UnwritableOutputTest : public ProcessStateTest,
                             public testing::WithParamInterface<UnwritableOutputCase> {};

TEST_P(UnwritableOutputTest, SaysSoAndFails) {
  WriteBytes(src_ / "a.csv", "a\r\n");
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "{src}") argument = (src_ / "a.csv").string();
    if (argument == "{out}") argument = out_.path().string();
  }
  // Every write to /dev/full fails with ENOSPC, so each row's standard output fails however little
  // it prints.
  const ProgramOutcome outcome = RunInShell("exec \"$0\" \"$@\" >/dev/full", arguments);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.err, "standard output: writing the output failed: " +
                             std::error_code(ENOSPC, std::generic_category()).message() + "\n");
}

// Help, version, a dry run and a filter of standard input all print to standard output, and each
// must end with kExitSomeFailed when that print fails.
INSTANTIATE_TEST_SUITE_P(
    Reports, UnwritableOutputTest,
    testing::Values(UnwritableOutputCase{"Help", {"--help"}, kExitSomeFailed},
                    UnwritableOutputCase{"Version", {"--version"}, kExitSomeFailed},
                    UnwritableOutputCase{"DryRun",
                                         {"-n", "-m", "1", "-t", "x", "-o", "{out}", "{src}"},
                                         kExitSomeFailed},
                    UnwritableOutputCase{"Filter", {"-m", "1", "-t", "x", "-"}, kExitSomeFailed}),
    RowName());

TEST_F(ProcessStateTest, AFilterThatWouldReadItsOwnOutputIsRefused) {
  const fs::path file = src_ / "f.txt";
  WriteBytes(file, "a\r\n");
  // Standard input reads f.txt while standard output appends to the same file, so a filter that
  // ran would read what it had just written.
  const ProgramOutcome outcome =
      RunInShell("exec \"$0\" -m 1 -t x - <\"$1\" >>\"$1\"", {file.string()});
  EXPECT_EQ(outcome.status, kExitRefused);
  EXPECT_THAT(outcome.err, HasSubstr("standard input: it is the file standard output writes to"));
  EXPECT_EQ(ReadBytes(file), "a\r\n");
}

TEST_F(ProcessStateTest, ARemovedWorkingFolderNeedsAbsolutePaths) {
  WriteBytes(src_ / "a.csv", "a\r\n");
  // Makes a folder under "$1", enters it and removes it, so the program starts in a working folder
  // that no longer exists.
  const std::string script = "mkdir \"$1/gone\" && cd \"$1/gone\" && rmdir \"$1/gone\" && ";

  const ProgramOutcome absolute =
      RunInShell(script + "exec \"$0\" -m 1 -t x -o \"$2\" \"$3\"",
                 {out_.path().string(), out_.path().string(), (src_ / "a.csv").string()});
  const ProgramOutcome relative = RunInShell(script + "exec \"$0\" -m 1 -t x -o . \"$2\"",
                                             {out_.path().string(), (src_ / "a.csv").string()});

  EXPECT_EQ(absolute.status, kExitSuccess) << absolute.err;
  // "a\r\n" is a line followed by an empty last line, and with -m 1 -t x each of them gets x and a
  // CRLF.
  EXPECT_EQ(ReadBytes(out_ / "a.txt"), "ax\r\nx\r\n");
  // With -o . the output folder would lie inside the removed folder.
  EXPECT_EQ(relative.status, kExitRefused);
  EXPECT_THAT(relative.err, HasSubstr("The working folder no longer exists"));
}

TEST_F(ProcessStateTest, AFileSizeLimitFailsTheOneFileAndTheRunGoesOn) {
  WriteLargeSource(src_ / "big.csv");
  WriteBytes(src_ / "a.csv", "a\r\n");
  // ulimit -f caps each file the program writes at about a megabyte at most, far below the big
  // source; -j 1 keeps a single worker.
  const ProgramOutcome outcome = RunInShell(
      "ulimit -f 1024 && BRINDLEWICK_NAMED_STAGING=1 exec \"$0\" -j 1 -m 1 -t x -o \"$1\" \"$2\" "
      "\"$3\"",
      {out_.path().string(), (src_ / "big.csv").string(), (src_ / "a.csv").string()});
  EXPECT_EQ(outcome.status, kExitSomeFailed);
  EXPECT_EQ(outcome.err, (src_ / "big.csv").string() + ": writing the output failed: " +
                             std::error_code(EFBIG, std::generic_category()).message() + "\n");
  EXPECT_EQ(out_.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(ProcessStateTest, AClosedPipeOnStandardErrorEndsTheRunAsSigpipe) {
  WriteLargeSource(src_ / "big.csv");
  WriteBytes(src_ / "last.csv", "a\r\n");
  // By the time the big file is done, the pipe's reader is long gone.
  const ProgramOutcome outcome = RunInShell(
      "{ BRINDLEWICK_NAMED_STAGING=1 \"$0\" -j 1 -m 1 -t x -o \"$1\" \"$2\" \"$3\" \"$4\"; "
      "echo $? >\"$1/status\"; } 2>&1 | true",
      {out_.path().string(), (src_ / "big.csv").string(), (src_ / "missing.csv").string(),
       (src_ / "last.csv").string()});
  ASSERT_EQ(outcome.status, 0);
  // sh reports a child ended by a signal as 128 plus the signal number, so this shows that SIGPIPE
  // ended the program.
  EXPECT_EQ(ReadBytes(out_ / "status"), std::to_string(128 + SIGPIPE) + "\n");
  // The big file's output is complete while last.csv has none, so the run ended after the big file
  // and before the last one.
  EXPECT_EQ(out_.Names(), (std::vector<std::string>{"big.txt", "status"}));
}

TEST_F(ProcessStateTest, TheNextRunRemovesWhatAKilledRunLeft) {
  WriteLargeSource(src_ / "big.csv");
  WriteBytes(src_ / "a.csv", "a\r\n");
  RunningProgram killed(
      BRINDLEWICK_BATCH_PROGRAM,
      {"-m", "1", "-t", "x", "-o", out_.path().string(), (src_ / "big.csv").string()},
      {"BRINDLEWICK_NAMED_STAGING=1"});
  // Waits up to 30 seconds for a .partial file, so the kill lands while the output is still being
  // staged.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!HoldsStagingFile(out_.path())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no staging file appeared";
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  killed.Kill();
  killed.Wait();
  ASSERT_TRUE(HoldsStagingFile(out_.path()));

  const ProgramOutcome next =
      RunProgram(BRINDLEWICK_BATCH_PROGRAM,
                 {"-m", "1", "-t", "x", "-o", out_.path().string(), (src_ / "a.csv").string()});

  EXPECT_EQ(next.status, kExitSuccess);
  // The next run edits only a.csv, yet the folder must hold a.txt alone, so the killed run's
  // .partial file is gone.
  EXPECT_EQ(out_.Names(), std::vector<std::string>{"a.txt"});
}

// A plain user may replace a set-user-ID file of root's that everyone may
// write, in a folder that everyone may write; the output is that user's,
// and no set-user-ID program.
TEST_F(ProcessStateTest, AnotherUsersRunNeverMakesASetUserIdFileOfRoots) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a program as another user";
  WriteBytes(src_ / "tool.csv", "a\r\n");
  WriteBytes(out_ / "tool.txt", "root's\r\n");
  // Mode 04777 sets the set-user-ID bit and lets everyone read, write and execute the file.
  ASSERT_EQ(::chmod((out_ / "tool.txt").c_str(), 04777), 0);
  for (const fs::path& folder : {src_.path(), out_.path()}) fs::permissions(folder, fs::perms::all);
  const ProgramOutcome outcome =
      RunProgram("/usr/bin/setpriv",
                 {"--reuid=65534", "--regid=65534", "--clear-groups", BRINDLEWICK_BATCH_PROGRAM,
                  "-m", "1", "-t", "x", "-o", out_.path().string(), (src_ / "tool.csv").string()});

  EXPECT_EQ(outcome.status, kExitSuccess) << outcome.err;
  struct stat status {};
  ASSERT_EQ(::stat((out_ / "tool.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  // Masking with 07777 keeps the set-user-ID, set-group-ID and sticky bits, so 0777 means read,
  // write and execute for all, with the set-user-ID bit gone.
  EXPECT_EQ(status.st_mode & 07777, 0777u);
  EXPECT_EQ(ReadBytes(out_ / "tool.txt"), "ax\r\nx\r\n");
}

}  // namespace
}  // namespace brindlewick
