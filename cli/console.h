#ifndef BRINDLEWICK_CLI_CONSOLE_H_
#define BRINDLEWICK_CLI_CONSOLE_H_

#include <string>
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
// page). To be called before anything is read or written.
void PrepareStandardStreams();

// True when standard error is a terminal that takes the progress line's
// cursor controls (back to the line's start, erase the line), which on
// Windows a console is made to take.
bool ErrorStreamIsTerminal();

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CONSOLE_H_
