#ifndef BRINDLEWICK_CLI_CONSOLE_H_
#define BRINDLEWICK_CLI_CONSOLE_H_

#include <string>
#include <system_error>
#include <vector>

namespace brindlewick {

// What brindlewick-batch asks of the operating system about how it was
// started: its arguments and its standard streams.

// The program's arguments, its name first, in UTF-8. On POSIX they are
// main's own. On Windows they come from the command line's UTF-16 text,
// since main's are in the ANSI code page, which has no room for most
// characters.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes the standard streams carry bytes unchanged (on Windows they would
// turn LF into CR LF), and makes std::cout and std::cerr, where they are a
// console, show the UTF-8 text the program writes as the characters it
// stands for (a Windows console would read the bytes in its own code
// page). On POSIX, a write to standard output or error that meets a
// closed pipe ends the program as SIGPIPE does, once staging files are
// removed (EndAsSignal). To be called before anything is read or written.
void PrepareStandardStreams();

// Why standard output refused what the program printed on std::cout, once
// it did; as far as the platform tells.
std::error_code StandardOutputError();

// Writes out what the program printed on std::cout and std::cerr and
// answers the status it ends with: status when all of it was written;
// else at least kExitSomeFailed, and standard error, where it works, says
// why standard output could not be written.
int StatusAfterPrinting(int status);

// True when standard error is a terminal that takes the progress line's
// cursor controls (back to the line's start, erase the line), which on
// Windows a console is made to take.
bool ErrorStreamIsTerminal();

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CONSOLE_H_
