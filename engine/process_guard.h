#ifndef BRINDLEWICK_ENGINE_PROCESS_GUARD_H_
#define BRINDLEWICK_ENGINE_PROCESS_GUARD_H_

// What a program that writes outputs through DefaultFileSystem() sets up
// first thing in main, before any other thread starts, so that neither
// the way it was started nor the way it ends harms a file.

namespace brindlewick {

// Standard input, output and error that are closed are opened on the null
// device, so that no file the program opens ever takes their place (and a
// message for standard error never lands in an output). A file-size limit
// (ulimit -f) fails the one write that would cross it, with EFBIG, instead
// of ending the program. On Windows nothing needs doing.
void PrepareToWriteFiles();

// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the named staging files
// of unfinished outputs before they end the program, as they would have
// ended it; a signal ignored from the start stays ignored. exit() removes
// them too. Those signals are then taken by a thread of their own, so a
// write to a closed pipe fails with EPIPE instead (see EndAsSignal). On
// Windows, Ctrl-C, Ctrl-Break and closing the console wait instead until a
// commit in progress is through, the one moment a staging file could
// outlive the program.
void RemoveStagingFilesOnSignals();

// Ends the program at once, from any thread, as signal would: the named
// staging files of unfinished outputs are removed, finished outputs stay.
// For a write that failed with EPIPE, with signal SIGPIPE. Where the
// signal was ignored from the start, or cannot end a program (Windows),
// the status is 128 + signal instead.
[[noreturn]] void EndAsSignal(int signal);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_PROCESS_GUARD_H_
