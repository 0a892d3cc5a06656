#ifndef BRINDLEWICK_CLI_CONSOLE_RUN_H_
#define BRINDLEWICK_CLI_CONSOLE_RUN_H_

#include <ostream>

#include "cli/command_line.h"
#include "engine/file_system.h"

namespace brindlewick {

// Runs a command over the files its paths stand for (ExpandPaths), reading
// and writing them through files, and returns the exit status. A folder that cannot be listed, or a
// file in it that cannot be reached, prints "<path>: <reason>" to err first, and the run goes on
// without it. A refused request prints its one message to err; besides CheckRequest's refusals, a
// position that rounds to a negative number or beyond the 32-bit range is refused, quoted as typed.
// A failing file prints "<path>: <reason>" and the run goes on. Paths are printed as ShownName
// shows them. With show_progress (err is a terminal), err also carries a progress line that is
// rewritten for every file and cleared at the end, followed by a summary line.
int RunCommand(const BatchCommand& command, FileSystem& files, std::ostream& err,
               bool show_progress);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CONSOLE_RUN_H_
