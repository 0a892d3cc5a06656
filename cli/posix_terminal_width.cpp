/*
 * Gives the columns of the terminal on standard output, or none when the ioctl fails or reports
 * zero width.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/terminal_width.h"

namespace brindlewick {

std::optional<std::size_t> OutputTerminalWidth() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

}  // namespace brindlewick
