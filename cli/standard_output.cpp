/*
 * Passes every write straight to write_all_ and records whether any bytes went out, which is what
 * makes Restart throw.
 */
#include "cli/standard_output.h"

#include <utility>

#include "engine/edit_error.h"

namespace brindlewick {

StandardOutput::StandardOutput(WriteAll write_all) : write_all_(std::move(write_all)) {}

void StandardOutput::Write(std::span<const char> bytes) {
  write_all_(bytes);
  // An empty write does not count as written.
  written_ = written_ || !bytes.empty();
}

void StandardOutput::Restart() {
  if (written_) throw EditError("standard output", "what was written cannot be taken back");
}

}  // namespace brindlewick
