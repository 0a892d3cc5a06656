#ifndef BRINDLEWICK_APP_PROGRAM_START_H_
#define BRINDLEWICK_APP_PROGRAM_START_H_

#include <optional>
#include <ostream>

namespace brindlewick {

// The window program's exit statuses other than a closed window's (0).
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitUnknownArgument = 2;

// What the program says, on standard error, when it can open no display.
inline constexpr char kNoDisplayMessage[] =
    "brindlewick: no display could be opened for the window.\n"
    "  Start it in a desktop session, or on a virtual display: xvfb-run brindlewick\n"
    "  The same job from the command line: brindlewick-batch --help\n"
    "  (in the source folder, make demo shows it on the sample files)\n";

// Answers the options that open no window, before Qt starts, so that they
// need no display: -h or --help prints the usage, -v or --version the
// program's name and version, on out. Returns the exit status when one of
// them is given before any "--", nothing otherwise.
std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out);

// While an object of this class lives, a fatal message from Qt, which is
// how Qt gives up when it can open no display while the application object
// is built, prints kNoDisplayMessage on standard error and ends the program
// with kExitNoDisplay instead of aborting. Qt's other messages go to the
// message handler installed before. Objects of this class must not overlap.
class NoDisplayExit {
 public:
  NoDisplayExit();
  ~NoDisplayExit();
  NoDisplayExit(const NoDisplayExit&) = delete;
  NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PROGRAM_START_H_
