#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/help_layout.h"
#include "cli/testing/child_process.h"

#ifndef _WIN32
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;
#endif

// brindlewick-batch --help, laid out for the width of the terminal or of
// COLUMNS, else for 80 characters.

namespace brindlewick {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Le;
using testing::StartsWith;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  for (const std::string& line : Lines(text)) longest = std::max(longest, line.size());
  return longest;
}

std::string HelpWithColumns(const std::string& columns) {
  const ProgramOutcome outcome =
      RunningProgram(BRINDLEWICK_BATCH_PROGRAM, {"--help"}, {"COLUMNS=" + columns}).Wait();
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.err, "");
  return outcome.out;
}

// Checks the help's layout for a line of width characters: no line is
// longer, the lines make use of the room, the groups come in order, and
// the help ends with its two examples.
void ExpectLaidOutFor(const std::string& help, std::size_t width) {
  EXPECT_THAT(LongestLine(help), Le(width)) << help;
  EXPECT_GT(LongestLine(help), width - 10) << help;
  std::vector<std::string> titles;
  for (const std::string& line : Lines(help)) {
    if (!line.empty() && line.back() == ':' && line.front() != ' ') titles.push_back(line);
  }
  EXPECT_THAT(titles, ElementsAre("What to insert:", "Where the results go:", "Which files:",
                                  "How:", "Help:", "Examples:"));
  const std::vector<std::string> lines = Lines(help);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_THAT(lines.front(), StartsWith("Usage: brindlewick-batch "));
  EXPECT_THAT(help, EndsWith("that passes through.\n"));
}

TEST(HelpTest, FollowsColumnsWhenNoTerminal) {
  const std::string help_60 = HelpWithColumns("60");
  const std::string help_120 = HelpWithColumns("120");
  ExpectLaidOutFor(help_60, 60);
  ExpectLaidOutFor(help_120, 120);
  // Only the line breaks differ.
  EXPECT_EQ(Words(help_60), Words(help_120));
}

TEST(HelpTest, Takes80ColumnsWhenNothingSays) {
  for (const char* columns : {"", "0", "wide", "-5"}) {
    ExpectLaidOutFor(HelpWithColumns(columns), 80);
  }
}

TEST(HelpTest, WrapsWordsByCharacters) {
  // "é" is two bytes and one character; a word longer than the line stays
  // whole.
  EXPECT_THAT(WrapWords("café thé  au lait", 8), ElementsAre("café thé", "au lait"));
  EXPECT_THAT(WrapWords("a --line-breaks b", 5), ElementsAre("a", "--line-breaks", "b"));
  EXPECT_THAT(WrapWords("   ", 5), ElementsAre());
}

#ifndef _WIN32
// Runs brindlewick-batch --help with its standard output on a terminal of
// the given width, COLUMNS saying otherwise, and returns what it printed,
// its line ends as the program wrote them.
std::string HelpOnTerminal(unsigned short width) {
  winsize size{};
  size.ws_col = width;
  size.ws_row = 24;
  std::vector<std::string> environment{"COLUMNS=33"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    environment.emplace_back(*variable);
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = BRINDLEWICK_BATCH_PROGRAM;
  std::string help_option = "--help";
  char* const argv[] = {program.data(), help_option.data(), nullptr};

  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (pid == 0) {
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  std::string printed;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count > 0) {
      printed.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended and closed the terminal
    }
  }
  close(terminal);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitSuccess);
  // The terminal turns each line break into CR LF.
  std::erase(printed, '\r');
  return printed;
}

TEST(HelpTest, FollowsTheTerminalsWidth) {
  const std::string help_60 = HelpOnTerminal(60);
  const std::string help_120 = HelpOnTerminal(120);
  ExpectLaidOutFor(help_60, 60);
  ExpectLaidOutFor(help_120, 120);
  EXPECT_EQ(help_60, HelpWithColumns("60"));
}
#endif

}  // namespace
}  // namespace brindlewick
