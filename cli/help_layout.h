#ifndef BRINDLEWICK_CLI_HELP_LAYOUT_H_
#define BRINDLEWICK_CLI_HELP_LAYOUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace brindlewick {

// The width that help is laid out for: the terminal's, when standard
// output is one; else the number in columns (the COLUMNS variable), when it
// is a positive one; else 80.
std::size_t HelpWidth(std::optional<std::size_t> terminal_width, const char* columns);

// The words of text in lines of at most width characters (UTF-8 counted by
// characters); a word longer than that has a line of its own.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// Gives brindlewick-batch's options their help groups (what to insert,
// where the results go, which files, how, help) and words, and lays the
// help out as GNU tools do for a line of width characters: the usage, the
// description, the options by group, notes, and two examples at the end.
// To be called once every option is added.
void ArrangeHelp(CLI::App& app, std::size_t width);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_HELP_LAYOUT_H_
