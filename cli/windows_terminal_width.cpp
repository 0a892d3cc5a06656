/*
 * Reports how many columns wide the console window on standard output is, or nothing when output
 * is not a console.
 */
#include <windows.h>

#include "cli/terminal_width.h"

namespace brindlewick {

std::optional<std::size_t> OutputTerminalWidth() {
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &console)) return std::nullopt;
  // The edges are inclusive: Left 0 and Right 119 give 120.
  const int width = console.srWindow.Right - console.srWindow.Left + 1;
  if (width <= 0) return std::nullopt;
  return static_cast<std::size_t>(width);
}

}  // namespace brindlewick
