#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/exit_status.h"
#include "engine/codec.h"

namespace brindlewick {
namespace {

constexpr std::array<std::pair<std::string_view, LineEditMode>, 5> kModeNames{{
    {"end", LineEditMode::EndOfLine},
    {"start", LineEditMode::BeginningOfLine},
    {"position", LineEditMode::AtPosition},
    {"after", LineEditMode::AfterCharacters},
    {"before", LineEditMode::BeforeCharacters},
}};

// The mode an argument names, by number or by name.
std::optional<LineEditMode> ModeOfArgument(std::string_view argument) {
  for (const auto& [name, mode] : kModeNames) {
    if (argument == name || argument == std::to_string(static_cast<int>(mode))) return mode;
  }
  return std::nullopt;
}

void AddModeOption(CLI::App& app, LineEditMode& mode) {
  app.add_option_function<std::string>(
         "-m,--mode",
         [&mode](const std::string& argument) {
           const std::optional<LineEditMode> named = ModeOfArgument(argument);
           if (!named) {
             throw CLI::ValidationError(
                 "--mode", "\"" + argument +
                               "\" is no mode; use 1 to 5, end, start, position, after or before");
           }
           mode = *named;
         },
         "where the text goes: 1 or end, at the end of each line; 2 or start, at its "
         "beginning; 3 or position, after --position characters of each line; 4 or after, "
         "after every occurrence of --chars; 5 or before, before every occurrence of --chars")
      ->type_name("MODE")
      ->required();
}

// An option with a UTF-8 value, kept as text. names is "-x,--long".
void AddTextOption(CLI::App& app, const std::string& names, std::u16string& text,
                   const std::string& description) {
  const std::string long_name = names.substr(names.find(',') + 1);
  app.add_option_function<std::string>(
         names,
         [&text, long_name](const std::string& value) {
           std::optional<std::u16string> decoded = FromUtf8(value);
           if (!decoded) throw CLI::ValidationError(long_name, "the value is not valid UTF-8");
           text = *std::move(decoded);
         },
         description)
      ->type_name("TEXT");
}

}  // namespace

std::variant<BatchCommand, int> ParseCommandLine(int argc, const char* const* argv) {
  BatchCommand command;
  CLI::App app(
      "Inserts a text into every line of text files and writes each result into the output "
      "folder, named after its source with the last extension replaced by \".txt\".",
      "brindlewick-batch");
  app.set_version_flag("--version", BRINDLEWICK_VERSION);
  app.footer(
      "A value that begins with \"-\" is given as --text=VALUE. Exit status: 0 when every file "
      "was written, 1 when some failed, 2 when nothing was run.");
  AddModeOption(app, command.fields.mode);
  AddTextOption(app, "-t,--text", command.fields.text, "the text to insert");
  AddTextOption(app, "-p,--position", command.fields.position,
                "mode 3: how many characters of each line come before the text");
  AddTextOption(app, "-c,--chars", command.fields.characters,
                "modes 4 and 5: the characters the text follows or precedes");
  app.add_option("-o,--output", command.output_folder, "the folder that receives the results")
      ->type_name("DIR");
  app.add_option("PATH", command.paths, "source files, and folders whose files are all taken")
      ->type_name("PATH");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? kExitSuccess : kExitRefused;
  }
  return command;
}

}  // namespace brindlewick
