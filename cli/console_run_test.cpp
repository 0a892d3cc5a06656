/*
 * Checks that RunCommand writes progress and a summary to err only when told err is a terminal,
 * and prints failures either way.
 */
#include "cli/console_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/exit_status.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

TEST(RunCommandTest, ShowsProgressAndSummaryOnlyOnATerminal) {
  TemporaryFolder folder;
  WriteBytes(folder / "a.csv", "x");
  const std::filesystem::path missing = folder / "missing.csv";
  BatchCommand command;
  command.fields = {LineEditMode::EndOfLine, u";", u"", u""};
  command.output_folder = folder.path();
  command.paths = {folder / "a.csv", missing};
  const std::string failure = missing.string() + ": the file does not exist\n";

  // With one file written and one missing, both cases end with status 1. On a terminal, the
  // progress for missing.csv is cleared before its failure line, and the summary follows.
  struct {
    bool terminal;
    std::string err;
  } const cases[] = {
      {false, failure},
      {true, std::string("\r\033[KProcessing: a.csv (1/2)\r\033[KProcessing: missing.csv (2/2)") +
                 "\r\033[K" + failure + "\r\033[KDone: 1 written, 1 failed.\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(RunCommand(command, err, c.terminal), kExitSomeFailed);
    EXPECT_EQ(err.str(), c.err) << "terminal: " << c.terminal;
  }
}

}  // namespace
}  // namespace brindlewick
