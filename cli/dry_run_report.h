#ifndef BRINDLEWICK_CLI_DRY_RUN_REPORT_H_
#define BRINDLEWICK_CLI_DRY_RUN_REPORT_H_

#include <ostream>

#include "cli/command_line.h"
#include "engine/file_system.h"

namespace brindlewick {

// Prints on out what running the command would do (DryRun) with the files
// of files, one line a source in order, then a summary line, and writes
// nothing:
//   <source> -> <output>: new
//   <source> -> <output>: replaces a file
//   <source> -> <output>: replaces its own source
//   <source> -> <output>: replaces a source already read
//   <source> -> <output>: replaces the output of <earlier source>
//   <source>: <reason the run would fail it with>
//   Dry run: <n> would be written, <m> would fail; nothing was written.
// For standard input it prints "- -> standard output" and reads nothing.
// Paths that cannot be taken and refused requests go to err as RunCommand
// prints them, and the exit status is the one the run would end with.
int ReportDryRun(const BatchCommand& command, FileSystem& files, std::ostream& out,
                 std::ostream& err);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_DRY_RUN_REPORT_H_
