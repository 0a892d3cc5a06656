#include "cli/help_layout.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>

namespace brindlewick {
namespace {

// The groups of the help, in order, each with its options in order.
struct HelpGroup {
  const char* title;
  std::vector<const char*> options;
};

const std::array<HelpGroup, 5>& HelpGroups() {
  static const std::array<HelpGroup, 5> groups{{
      {"What to insert", {"--mode", "--text", "--position", "--chars"}},
      {"Where the results go", {"--output"}},
      {"Which files", {"PATH", "--extension"}},
      {"How", {"--encoding", "--line-breaks", "--jobs", "--dry-run"}},
      {"Help", {"--help", "--version"}},
  }};
  return groups;
}

// Options added without a place in HelpGroups come last, under this title.
constexpr char kOtherOptions[] = "Other options";

constexpr std::array<const char*, 2> kUsages{
    "[OPTION]... -m MODE -t TEXT -o DIR PATH...",
    "[OPTION]... -m MODE -t TEXT -",
};

constexpr std::array<const char*, 2> kNotes{
    "A text or characters that begin with \"-\" are given as --text=-TEXT or --chars=-CHARS; a "
    "file named \"-\" as ./-.",
    "Exit status: 0 when every file was written (or, with --dry-run, would be), 1 when some "
    "failed or a folder could not be listed, 2 when nothing was run.",
};

struct Example {
  const char* command;
  const char* what_it_does;
};

constexpr std::array<Example, 2> kExamples{{
    {"brindlewick-batch -m end -t ';' -e csv -o out data/",
     "Appends \";\" to every line of the CSV files in data/ and its sub-folders, and writes the "
     "results into out/."},
    {"producer | brindlewick-batch -m start -t '> ' - | consumer",
     "Puts \"> \" in front of every line that passes through."},
}};

// How many characters a UTF-8 text shows: its bytes less the continuation
// bytes of its multi-byte characters.
std::size_t ShownLength(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// text wrapped to width, its first line after first_prefix and the others
// indented by rest_indent spaces; each line ends with a line break.
std::string Paragraph(std::string_view text, std::size_t width, const std::string& first_prefix,
                      std::size_t rest_indent) {
  const std::size_t first_room =
      width > ShownLength(first_prefix) + 20 ? width - ShownLength(first_prefix) : 20;
  const std::size_t rest_room = width > rest_indent + 20 ? width - rest_indent : 20;
  std::vector<std::string> lines = WrapWords(text, first_room);
  std::string result = first_prefix + (lines.empty() ? "" : lines.front()) + "\n";
  if (lines.size() > 1) {
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i) rest += lines[i] + " ";
    for (const std::string& line : WrapWords(rest, rest_room)) {
      result += std::string(rest_indent, ' ') + line + "\n";
    }
  }
  return result;
}

// CLI11's help layout, with the usage first, the options in HelpGroups'
// order and their descriptions wrapped to the width.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(std::size_t width) : width_(width) {
    // Where the descriptions start: after 28 characters, fewer on a narrow
    // line.
    column_width(std::min<std::size_t>(28, width * 2 / 5));
  }

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const override {
    std::string help = make_usage(app, name) + make_description(app);
    for (const auto& [title, options] : Groups(*app)) help += make_group(title, false, options);
    help += "\n";
    for (const char* note : kNotes) help += Paragraph(note, width_, "", 0) + "\n";
    help += "Examples:\n";
    for (const Example& example : kExamples) {
      help += "  " + std::string(example.command) + "\n";
      help += Paragraph(example.what_it_does, width_, "      ", 6);
    }
    return help;
  }

  std::string make_usage(const CLI::App*, std::string name) const override {
    std::string usage;
    std::string prefix = "Usage: ";
    for (const char* arguments : kUsages) {
      usage += Paragraph(name + " " + arguments, width_, prefix, prefix.size() + name.size() + 1);
      prefix = "  or:  ";
    }
    return usage;
  }

  std::string make_description(const CLI::App* app) const override {
    return Paragraph(app->get_description(), width_, "", 0);
  }

  // An option's names and value, then its description from the column on:
  // on the same line when the names leave two spaces before it, else on
  // the next.
  std::string make_option(const CLI::Option* option, bool positional) const override {
    const std::string names =
        "  " + make_option_name(option, positional) + make_option_opts(option);
    const std::size_t column = get_column_width();
    std::string text = names;
    if (ShownLength(names) + 2 <= column) {
      text += std::string(column - ShownLength(names), ' ');
    } else {
      text += "\n" + std::string(column, ' ');
    }
    const std::size_t room = width_ > column + 20 ? width_ - column : 20;
    const std::vector<std::string> lines = WrapWords(make_option_desc(option), room);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += (i == 0 ? "" : "\n" + std::string(column, ' ')) + lines[i];
    }
    return text + "\n";
  }

  std::string make_option_name(const CLI::Option* option, bool) const override {
    if (!option->nonpositional()) return option->get_name(true, false) + "...";
    std::string names;
    for (const std::string& name : option->get_snames())
      names += (names.empty() ? "-" : ", -") + name;
    for (const std::string& name : option->get_lnames()) {
      names += (names.empty() ? "--" : ", --") + name;
    }
    return names;
  }

  // The value's name, without the checks that CLI11 appends after a colon.
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0 || !option->nonpositional()) return "";
    const std::string type_name = option->get_type_name();
    return " " + type_name.substr(0, type_name.find(':'));
  }

 private:
  // The titles of the groups with their options, in the order they are
  // shown; hidden options (those of no group) are left out.
  static std::vector<std::pair<std::string, std::vector<const CLI::Option*>>> Groups(
      const CLI::App& app) {
    std::vector<std::pair<std::string, std::vector<const CLI::Option*>>> groups;
    for (const HelpGroup& group : HelpGroups()) {
      std::vector<const CLI::Option*> options;
      for (const char* name : group.options) {
        if (const CLI::Option* option = app.get_option_no_throw(name)) options.push_back(option);
      }
      if (!options.empty()) groups.emplace_back(group.title, std::move(options));
    }
    std::vector<const CLI::Option*> others = app.get_options([](const CLI::Option* option) {
      return !option->get_group().empty() &&
             std::ranges::none_of(HelpGroups(), [option](const HelpGroup& group) {
               return group.title == option->get_group();
             });
    });
    if (!others.empty()) groups.emplace_back(kOtherOptions, std::move(others));
    return groups;
  }

  std::size_t width_;
};

}  // namespace

std::size_t HelpWidth(std::optional<std::size_t> terminal_width, const char* columns) {
  if (terminal_width && *terminal_width > 0) return *terminal_width;
  if (columns != nullptr) {
    std::size_t width = 0;
    const char* end = columns + std::strlen(columns);
    const auto [parsed_end, error] = std::from_chars(columns, end, width);
    if (error == std::errc() && parsed_end == end && width > 0) return width;
  }
  return 80;
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t line_length = 0;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    const std::size_t word_length = ShownLength(word);
    if (!line.empty() && line_length + 1 + word_length > width) {
      lines.push_back(std::move(line));
      line.clear();
      line_length = 0;
    }
    if (!line.empty()) {
      line += ' ';
      ++line_length;
    }
    line += word;
    line_length += word_length;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void ArrangeHelp(CLI::App& app, std::size_t width) {
  app.set_help_flag("-h,--help", "print this help and exit");
  if (CLI::Option* version = app.get_version_ptr())
    version->description("print the version and exit");
  for (const HelpGroup& group : HelpGroups()) {
    for (const char* name : group.options) {
      if (CLI::Option* option = app.get_option_no_throw(name)) option->group(group.title);
    }
  }
  app.formatter(std::make_shared<HelpFormatter>(width));
}

}  // namespace brindlewick
