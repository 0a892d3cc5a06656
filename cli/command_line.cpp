/*
 * Turns brindlewick-batch's arguments into a BatchCommand with the CLI11 library, or into the exit
 * status to end with when parsing stops early. Each option is registered with a callback that
 * checks its value and writes it into a field of the local command by reference, so all the
 * writing happens inside app.parse. Before parsing, WithEmptyValuesKept rewrites the arguments so
 * that "--name=" keeps an empty value; after it, CheckPathsAndOutput refuses the mixes of paths
 * and -o that cannot run. Any CLI11 error, whether from a callback or from these checks, ends in
 * app.exit, which prints it.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/help_layout.h"
#include "cli/terminal_width.h"
#include "engine/codec.h"
#include "engine/utf8_path.h"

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
    // A number matches only as to_string writes the enumerator's value, so "01" or " 2" name no
    // mode.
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

// An option with a UTF-8 value, kept as text. names is "-x,--long"; the
// help calls the value value_name.
void AddTextOption(CLI::App& app, const std::string& names, const std::string& value_name,
                   std::u16string& text, const std::string& description) {
  // The long name is what follows the comma: "-t,--text" gives "--text". With no comma, find gives
  // npos, npos + 1 wraps to 0, and the whole of names is kept.
  const std::string long_name = names.substr(names.find(',') + 1);
  app.add_option_function<std::string>(
         names,
         [&text, long_name](const std::string& value) {
           std::optional<std::u16string> decoded = FromUtf8(value);
           // A value that FromUtf8 cannot decode is refused as a validation error that names the
           // option.
           if (!decoded) throw CLI::ValidationError(long_name, "the value is not valid UTF-8");
           text = *std::move(decoded);
         },
         description)
      ->type_name(value_name);
}

// An option that takes one of the names of choices, each standing for a
// value. name is "--long".
template <typename Value, std::size_t kCount>
void AddChoiceOption(CLI::App& app, const std::string& name, Value& value,
                     const std::array<std::pair<std::string_view, Value>, kCount>& choices,
                     const std::string& description) {
  std::string names;
  // The names are joined with "|", as "auto|ansi|utf-8" for kEncodingRules, and serve both as the
  // value's name in the help and in the refusal.
  for (const auto& choice : choices)
    names += (names.empty() ? "" : "|") + std::string(choice.first);
  app.add_option_function<std::string>(
         name,
         [&value, &choices, name, names](const std::string& argument) {
           for (const auto& [choice, chosen] : choices) {
             if (argument == choice) {
               value = chosen;
               return;
             }
           }
           throw CLI::ValidationError(name, "\"" + argument + "\" is none of " + names);
         },
         description)
      ->type_name(names);
}

constexpr std::array<std::pair<std::string_view, EncodingRule>, 3> kEncodingRules{{
    {"auto", EncodingRule::Auto},
    {"ansi", EncodingRule::Ansi},
    {"utf-8", EncodingRule::Utf8},
}};

constexpr std::array<std::pair<std::string_view, LineBreakRule>, 2> kLineBreakRules{{
    {"crlf", LineBreakRule::CrLf},
    {"any", LineBreakRule::Any},
}};

void AddExtensionOption(CLI::App& app, std::optional<std::filesystem::path>& extension) {
  app.add_option_function<std::string>(
         "-e,--extension",
         [&extension](const std::string& value) {
           // An empty extension is refused instead of being taken as a path, and the message
           // points to * for every file.
           if (value.empty()) {
             throw CLI::ValidationError("--extension",
                                        "the extension is empty; * takes every file");
           }
           extension = PathOfUtf8(value);
         },
         "a folder stands for its files of this extension, and those of its sub-folders, as "
         "\"Add All File(s) In Folder\" takes them: txt, csv, * for every file; ? and * are "
         "wildcards, letter case does not count")
      ->type_name("EXT");
}

// How many jobs an argument asks for: a whole number from 1 on, said in
// decimal digits alone. Runs cap it (RunBatch).
std::size_t JobsOfArgument(const std::string& argument) {
  std::size_t jobs = 0;
  const char* const end = argument.data() + argument.size();
  const auto [stop, error] = std::from_chars(argument.data(), end, jobs);
  // digits_only holds when from_chars reached the end of a nonempty argument that does not start
  // with '-'. "12x" stops at x and is no number, and "+3" and "" fail as well. A run of 30 nines
  // is all digits but out of range, so it gets its own message.
  const bool digits_only = !argument.empty() && argument.front() != '-' && stop == end;
  if (digits_only && error == std::errc::result_out_of_range) {
    throw CLI::ValidationError("--jobs", "\"" + argument + "\" is more jobs than can be counted");
  }
  if (!digits_only || error != std::errc{}) {
    throw CLI::ValidationError(
        "--jobs", "\"" + argument + "\" is no number of jobs; give a " + "whole number from 1 on");
  }
  // Zero passes the parse but is refused here, so every command that gets through asks for at
  // least one job.
  if (jobs == 0) throw CLI::ValidationError("--jobs", "0 jobs would edit nothing; give 1 or more");
  return jobs;
}

void AddJobsOption(CLI::App& app, std::size_t& jobs) {
  app.add_option_function<std::string>(
         "-j,--jobs", [&jobs](const std::string& argument) { jobs = JobsOfArgument(argument); },
         "how many threads edit at once (default: the number of processors): files side by side, "
         "and pieces of a large file; the outputs and messages are those of editing one after "
         "another")
      ->type_name("N");
}

// The arguments, with each "--name=" of an option that takes a value
// split into "--name" and an empty argument, which the parser then takes
// as the value instead of the argument that follows.
std::vector<std::string> WithEmptyValuesKept(const CLI::App& app, int argc,
                                             const char* const* argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  // Index 0, the program name, is skipped, and the scan stops at "--", after which every argument
  // is a path even if it looks like an option.
  for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    const std::string& argument = arguments[i];
    // Only an argument whose first '=' is its last character counts: "--text=" does, while
    // "--text=a" and "--text=a=" do not. Without '=', find gives npos, npos + 1 is 0, and no
    // argument starting with "--" is that short.
    if (!argument.starts_with("--") || argument.find('=') + 1 != argument.size()) continue;
    std::string name = argument.substr(0, argument.size() - 1);
    const CLI::Option* option = app.get_option_no_throw(name);
    // Names that CLI11 does not know, and flags that take no value such as --dry-run, are left as
    // typed for the parser to judge.
    if (option == nullptr || option->get_items_expected_max() == 0) continue;
    arguments[i] = std::move(name);
    arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, "");
    // The inserted empty argument is stepped over, so it is not examined in turn.
    ++i;
  }
  return arguments;
}

// Refuses the ways of giving the paths and -o that do not go together: a
// run over files needs -o; standard input is the only path and takes none.
void CheckPathsAndOutput(const BatchCommand& command, const CLI::Option& output) {
  const bool standard_input =
      std::ranges::find(command.paths, kStandardInputPath) != command.paths.end();
  if (standard_input && command.paths.size() > 1) {
    throw CLI::ValidationError("PATH", "- (standard input) must be the only PATH");
  }
  if (standard_input && output.count() > 0) {
    throw CLI::ValidationError("--output",
                               "not taken with - (the result of standard input goes to "
                               "standard output)");
  }
  // -o is checked here rather than marked required, since with - it must be absent.
  if (!standard_input && output.count() == 0) throw CLI::RequiredError("-o DIR");
}

}  // namespace

bool ReadsStandardInput(const BatchCommand& command) {
  // Only a lone - reads standard input; CheckPathsAndOutput refuses - next to other paths.
  return command.paths.size() == 1 && command.paths.front() == kStandardInputPath;
}

std::variant<BatchCommand, int> ParseCommandLine(int argc, const char* const* argv) {
  BatchCommand command;
  CLI::App app(
      "Inserts a text into every line of text files and writes each result into the output "
      "folder, named after its source with the last extension replaced by \".txt\".",
      "brindlewick-batch");
  app.set_version_flag("--version", BRINDLEWICK_VERSION);
  AddModeOption(app, command.fields.mode);
  AddTextOption(app, "-t,--text", "TEXT", command.fields.text, "the text to insert");
  AddTextOption(app, "-p,--position", "POSITION", command.fields.position,
                "mode 3: how many characters of each line come before the text");
  AddTextOption(app, "-c,--chars", "CHARS", command.fields.characters,
                "modes 4 and 5: the characters the text follows or precedes");
  AddExtensionOption(app, command.extension);
  AddChoiceOption(app, "--encoding", command.fields.encoding, kEncodingRules,
                  "how a source without a UTF-16 byte-order mark is read: auto (the default), as "
                  "UTF-8 when it starts with a UTF-8 byte-order mark or is valid UTF-8, else as "
                  "Windows-1252; ansi, always as Windows-1252; utf-8, always as UTF-8");
  AddChoiceOption(app, "--line-breaks", command.fields.line_breaks, kLineBreakRules,
                  "what ends a line: crlf (the default), as each mode has it, every output ending "
                  "with CR LF; any, LF, CR LF and a lone CR in every mode, each line keeping its "
                  "own break and nothing added at the end");
  app.add_flag("-n,--dry-run", command.dry_run,
               "write nothing: say for every source the output it would write, whether that "
               "replaces a file, and what would fail");
  AddJobsOption(app, command.jobs);
  // The option is kept so that its count can be checked once parsing is done.
  const CLI::Option* output =
      app.add_option_function<std::string>(
             "-o,--output",
             [&command](const std::string& folder) { command.output_folder = PathOfUtf8(folder); },
             "the folder that receives the results (required, except with -)")
          ->type_name("DIR");
  app.add_option_function<std::vector<std::string>>(
         "PATH",
         [&command](const std::vector<std::string>& paths) {
           for (const std::string& path : paths) command.paths.push_back(PathOfUtf8(path));
         },
         "source files, and folders whose files are taken as a folder dropped on the window's "
         "list gives them; or - alone: standard input, edited into standard output")
      ->type_name("PATH");
  ArrangeHelp(app, HelpWidth(OutputTerminalWidth(), std::getenv("COLUMNS")));
  // kept_argv points into arguments, which stays alive in this scope through the parse.
  const std::vector<std::string> arguments = WithEmptyValuesKept(app, argc, argv);
  std::vector<const char*> kept_argv;
  kept_argv.reserve(arguments.size());
  for (const std::string& argument : arguments) kept_argv.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(kept_argv.size()), kept_argv.data());
    // This check is inside the try, so its refusals are printed and ended by app.exit like any
    // parse error.
    CheckPathsAndOutput(command, *output);
  } catch (const CLI::ParseError& error) {
    // app.exit prints the help, the version or the error. It gives 0 for help and version, which
    // map to success; everything else is a refusal.
    return app.exit(error) == 0 ? kExitSuccess : kExitRefused;
  }
  // The callbacks wrote straight into command, so it is complete here.
  return command;
}

}  // namespace brindlewick
