#ifndef BRINDLEWICK_CLI_TERMINAL_WIDTH_H_
#define BRINDLEWICK_CLI_TERMINAL_WIDTH_H_

#include <cstddef>
#include <optional>

namespace brindlewick {

// How many characters a line of the terminal (on Windows, the console
// window) that standard output goes to holds; nothing when standard output
// is no terminal or does not say.
std::optional<std::size_t> OutputTerminalWidth();

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_TERMINAL_WIDTH_H_
