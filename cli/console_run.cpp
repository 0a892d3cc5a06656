#include "cli/console_run.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/output_name.h"
#include "cli/exit_status.h"
#include "cli/path_expansion.h"
#include "cli/shown_name.h"
#include "engine/codec.h"
#include "engine/text_file.h"

namespace brindlewick {
namespace {

// Back to the start of the line, and erase it.
constexpr char kClearLine[] = "\r\033[K";

class ConsoleReport : public BatchListener {
 public:
  ConsoleReport(std::ostream& err, bool show_progress) : err_(err), show_progress_(show_progress) {}

  void FileStarting(std::size_t index, std::size_t count,
                    const std::filesystem::path& source) override {
    if (!show_progress_) return;
    err_ << kClearLine << "Processing: " << ShownName(FileNameOfPath(source)) << " (" << index
         << '/' << count << ')' << std::flush;
  }

  void FileFailed(const std::filesystem::path& source, const std::string& reason) override {
    if (show_progress_) err_ << kClearLine;
    err_ << ShownName(source) << ": " << reason << '\n';
  }

  void OutputReplaced(const std::filesystem::path& source,
                      const std::filesystem::path& earlier_source) override {
    if (show_progress_) err_ << kClearLine;
    err_ << ShownName(source) << ": its output replaced that of " << ShownName(earlier_source)
         << '\n';
  }

  void Finish(const BatchResult& result) {
    if (!show_progress_) return;
    err_ << kClearLine << "Done: " << result.written << " written, " << result.failed
         << " failed.\n";
  }

 private:
  std::ostream& err_;
  bool show_progress_;
};

// Why a checked request's position refuses the run up front, quoting the
// value as typed: it must be a whole number of characters from 0 to the
// largest 32-bit one, after rounding.
std::optional<std::string> PositionRefusal(const RequestFields& fields) {
  if (fields.mode != LineEditMode::AtPosition) return std::nullopt;
  const std::optional<std::int32_t> position = PositionFromText(fields.position);
  if (position && *position >= 0) return std::nullopt;
  const std::string typed = "Character Position \"" + ToUtf8(fields.position) + "\"";
  if (position || ParseNumber(fields.position).value_or(0) < 0) {
    return typed + " is negative; it must be 0 or more.";
  }
  return typed + " is outside the range of a 32-bit whole number.";
}

}  // namespace

int RunCommand(const BatchCommand& command, std::ostream& err, bool show_progress) {
  std::size_t skipped_count = 0;
  const std::vector<std::filesystem::path> sources = ExpandPaths(
      command.paths, command.extension,
      [&err, &skipped_count](const std::filesystem::path& path, const std::string& reason) {
        err << ShownName(path) << ": " << reason << '\n';
        ++skipped_count;
      });
  if (const std::optional<RequestProblem> problem =
          CheckRequest(command.fields, sources.size(), IsFolder(command.output_folder))) {
    err << problem->message << '\n';
    return kExitRefused;
  }
  if (const std::optional<std::string> refusal = PositionRefusal(command.fields)) {
    err << *refusal << '\n';
    return kExitRefused;
  }
  ConsoleReport report(err, show_progress);
  const BatchResult result = RunBatch(sources, command.output_folder, command.fields, report,
                                      DefaultFileSystem(), command.jobs);
  report.Finish(result);
  return result.failed == 0 && skipped_count == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace brindlewick
