/*
 * Tests ReportDryRun against files on disk, and against the real program run with and without
 * --dry-run where permissions forbid writing. The reason a dry run gives for each failure must
 * match the one the run itself prints. Temporary paths are replaced by {src} and {out} so the
 * expected text stays fixed.
 */
#include "cli/dry_run_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/testing/child_process.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(ReportDryRunTest, SaysWhatEachSourceWouldBecomeAndWritesNothing) {
  TemporaryFolder src;
  TemporaryFolder out;
  WriteBytes(src / "a.csv", "a");
  WriteBytes(src / "b.csv", "b");
  WriteBytes(out / "b.txt", "old");
  WriteBytes(out / "c.txt", "c");
  fs::create_directory(src / "sub");
  WriteBytes(src / "sub/c.log", "c");
  BatchCommand command;
  command.fields = {LineEditMode::EndOfLine, u";", u"", u""};
  command.output_folder = out.path();
  // There are two plain sources. c.txt in the output folder is its own output. The folder sub
  // stands for all its files, since no extension is given, so the output of sub/c.log, c.txt,
  // follows that of out/c.txt. A missing file has a line break in its name.
  command.paths = {src / "a.csv", src / "b.csv", out / "c.txt", src / "sub", src / "new\nline.csv"};
  std::ostringstream said;
  std::ostringstream err;

  const int status = ReportDryRun(command, said, err);

  std::string report = said.str();
  ReplaceAll(report, src.path().string(), "{src}");
  ReplaceAll(report, out.path().string(), "{out}");
  // Each source becomes <name>.txt in the output folder; the missing name, with its line break, is
  // quoted as ShownName shows it.
  EXPECT_EQ(report,
            NativeSeparators("{src}/a.csv -> {out}/a.txt: new\n"
                             "{src}/b.csv -> {out}/b.txt: replaces a file\n"
                             "{out}/c.txt -> {out}/c.txt: replaces its own source\n"
                             "{src}/sub/c.log -> {out}/c.txt: replaces the output of {out}/c.txt\n"
                             "'{src}/new'$'\\n''line.csv': the file does not exist\n"
                             "Dry run: 4 would be written, 1 would fail; nothing was written.\n"));
  // A missing file is one of the report's failures, not a path refused on err, and it still makes
  // status 1.
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(status, kExitSomeFailed);
  // Nothing was written: the output folder holds only its two files, with their old bytes.
  EXPECT_THAT(out.Names(), ElementsAre("b.txt", "c.txt"));
  EXPECT_EQ(ReadBytes(out / "b.txt"), "old");
  EXPECT_EQ(ReadBytes(out / "c.txt"), "c");
}

// What only permissions forbid shows in a dry run as in the run itself,
// even when the tests run as root.
TEST(ReportDryRunTest, NamesWhatPermissionsForbidAsTheRunDoes) {
  TemporaryFolder src;
  TemporaryFolder out;
  fs::create_directory(out / "locked");
  for (const char* name : {"a.csv", "b.csv"}) WriteBytes(src / name, "x");
  WriteBytes(out / "b.txt", "old");
  fs::permissions(out / "b.txt", fs::perms::owner_read);
  fs::permissions(out / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Runs the program on both sources into folder with the given options, and replaces the paths in
  // what it printed with placeholders.
  const auto run = [&](std::vector<std::string> options, const fs::path& folder) {
    options.insert(options.end(), {"-m", "1", "-t", "x", "-o", folder.string(),
                                   (src / "a.csv").string(), (src / "b.csv").string()});
    ProgramOutcome outcome = RunProgramBoundByPermissions(BRINDLEWICK_BATCH_PROGRAM, options);
    for (std::string* printed : {&outcome.out, &outcome.err}) {
      ReplaceAll(*printed, src.path().string(), "{src}");
      ReplaceAll(*printed, out.path().string(), "{out}");
    }
    return outcome;
  };

  const ProgramOutcome read_only = run({"--dry-run"}, out.path());
  const ProgramOutcome locked = run({"--dry-run"}, out / "locked");
  const ProgramOutcome read_only_run = run({}, out.path());
  const ProgramOutcome locked_run = run({}, out / "locked");

  // Restored before the checks and the Windows skip, so it happens on every path through the test.
  fs::permissions(out / "locked", fs::perms::owner_all);
  EXPECT_EQ(read_only.out,
            NativeSeparators("{src}/a.csv -> {out}/a.txt: new\n"
                             "{src}/b.csv: the output file is read-only\n"
                             "Dry run: 1 would be written, 1 would fail; nothing was written.\n"));
  // The run prints only b.csv's failure on err, in the dry run's words.
  EXPECT_EQ(read_only_run.err, NativeSeparators("{src}/b.csv: the output file is read-only\n"));
  for (const ProgramOutcome* outcome : {&read_only, &read_only_run}) {
    EXPECT_EQ(outcome->status, kExitSomeFailed);
  }
#ifdef _WIN32
  GTEST_SKIP() << "Windows grants writing a folder by access lists, which permission bits do not "
                  "change";
#endif
  const std::string locked_reason = ": the output folder cannot be written: Permission denied\n";
  EXPECT_EQ(locked.out, "{src}/a.csv" + locked_reason + "{src}/b.csv" + locked_reason +
                            "Dry run: 0 would be written, 2 would fail; nothing was written.\n");
  EXPECT_EQ(locked_run.err, "{src}/a.csv" + locked_reason + "{src}/b.csv" + locked_reason);
  for (const ProgramOutcome* outcome : {&locked, &locked_run}) {
    EXPECT_EQ(outcome->status, kExitSomeFailed);
  }
}

}  // namespace
}  // namespace brindlewick
