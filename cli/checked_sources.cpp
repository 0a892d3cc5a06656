#include "cli/checked_sources.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "cli/path_expansion.h"
#include "cli/shown_name.h"
#include "engine/codec.h"
#include "engine/text_file.h"

namespace brindlewick {
namespace {

// Why a checked request's position refuses the run up front, quoting the
// value as typed: it must be a whole number of characters from 0 to the
// largest 32-bit one, after rounding.
std::optional<std::string> PositionRefusal(const RequestFields& fields) {
  if (fields.operation != LineEditMode::AtPosition) return std::nullopt;
  const std::optional<std::int32_t> position = PositionFromText(fields.position);
  if (position && *position >= 0) return std::nullopt;
  const std::string typed = "Character Position \"" + ToUtf8(fields.position) + "\"";
  if (position || ParseNumber(fields.position).value_or(0) < 0) {
    return typed + " is negative; it must be 0 or more.";
  }
  return typed + " is outside the range of a 32-bit whole number.";
}

// True when a path of the command is relative and there is no working
// folder it could be taken from: that folder was removed.
bool NeedsAMissingWorkingFolder(const BatchCommand& command) {
  const auto relative = [](const std::filesystem::path& path) {
    return !path.empty() && path.is_relative();
  };
  if (!relative(command.output_folder) && std::ranges::none_of(command.paths, relative)) {
    return false;
  }
  std::error_code missing;
  static_cast<void>(std::filesystem::current_path(missing));
  return static_cast<bool>(missing);
}

}  // namespace

std::optional<std::string> RequestRefusal(const RequestFields& fields, std::size_t file_count,
                                          bool output_folder_exists) {
  if (const std::optional<RequestProblem> problem =
          CheckRequest(fields, file_count, output_folder_exists)) {
    return problem->message;
  }
  return PositionRefusal(fields);
}

std::optional<CheckedSources> CheckSources(const BatchCommand& command, std::ostream& err) {
  if (NeedsAMissingWorkingFolder(command)) {
    err << "The working folder no longer exists, so relative paths lead nowhere: give absolute "
           "paths, or start from a folder that exists.\n";
    return std::nullopt;
  }
  CheckedSources sources;
  sources.files =
      ExpandPaths(command.paths, command.extension,
                  [&err, &sources](const std::filesystem::path& path, const std::string& reason) {
                    err << ShownName(path) << ": " << reason << '\n';
                    ++sources.skipped;
                  });
  if (const std::optional<std::string> refusal =
          RequestRefusal(command.fields, sources.files.size(), IsFolder(command.output_folder))) {
    err << *refusal << '\n';
    return std::nullopt;
  }
  return sources;
}

}  // namespace brindlewick
