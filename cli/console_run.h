#ifndef BRINDLEWICK_CLI_CONSOLE_RUN_H_
#define BRINDLEWICK_CLI_CONSOLE_RUN_H_

#include <ostream>

#include "cli/command_line.h"

namespace brindlewick {

// Runs a command over the files its paths stand for and returns the exit
// status. A refused request prints its one message to err; a failing file
// prints "<path>: <reason>" and the run goes on. With show_progress (err is
// a terminal), err also carries a progress line that is rewritten for every
// file and cleared at the end, followed by a summary line.
int RunCommand(const BatchCommand& command, std::ostream& err, bool show_progress);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_CONSOLE_RUN_H_
