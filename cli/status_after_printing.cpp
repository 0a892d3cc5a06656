/*
 * Flushes standard output, then standard error. A failed output flush is reported on standard
 * error before that stream is flushed, and either failure raises the status to at least
 * kExitSomeFailed.
 */
#include <algorithm>
#include <iostream>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "engine/failure_reason.h"

namespace brindlewick {

int StatusAfterPrinting(int status) {
  const bool output_written = static_cast<bool>(std::cout.flush());
  if (!output_written) {
    std::cerr << "standard output: " << FailureReason(FileStep::WriteOutput, StandardOutputError())
              << '\n';
  }
  const bool errors_written = static_cast<bool>(std::cerr.flush());
  return output_written && errors_written ? status : std::max(status, kExitSomeFailed);
}

}  // namespace brindlewick
