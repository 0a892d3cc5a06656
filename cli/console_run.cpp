/*
 * Runs a batch for the console. The command's sources are checked first, then RunBatch edits them
 * and reports each event to a ConsoleReport, which writes it to err. With progress shown, one line
 * on err is rewritten at each file's start and cleared before any other line, and Finish puts a
 * summary in its place.
 */
#include "cli/console_run.h"

#include <optional>
#include <string>

#include "batch/batch_run.h"
#include "batch/output_name.h"
#include "cli/checked_sources.h"
#include "cli/exit_status.h"
#include "cli/shown_name.h"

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
    // Only the file's name is shown and no line break is written, so the next file's progress
    // overwrites it, as in "Processing: a.csv (1/2)".
    err_ << kClearLine << "Processing: " << ShownName(FileNameOfPath(source)) << " (" << index
         << '/' << count << ')' << std::flush;
  }

  void FileFailed(const std::filesystem::path& source, const std::string& reason) override {
    // Clears the progress line first, so the failure does not run on after its text.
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

}  // namespace

int RunCommand(const BatchCommand& command, FileSystem& files, std::ostream& err,
               bool show_progress) {
  const std::optional<CheckedSources> sources = CheckSources(command, err);
  if (!sources) return kExitRefused;
  ConsoleReport report(err, show_progress);
  const BatchResult result =
      RunBatch(sources->files, command.output_folder, command.fields, report, files, command.jobs);
  report.Finish(result);
  // Skipped paths make status 1 even when every file was written.
  return result.failed == 0 && sources->skipped == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace brindlewick
