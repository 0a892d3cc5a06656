#ifndef BRINDLEWICK_BATCH_BATCH_SESSION_H_
#define BRINDLEWICK_BATCH_BATCH_SESSION_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "batch/request_check.h"
#include "batch/source_ledger.h"
#include "engine/edit_workers.h"
#include "engine/file_system.h"

namespace brindlewick {

// What became of one source.
struct FileOutcome {
  // Why the file failed; nothing was written for it then.
  std::optional<std::string> failure;
  // The earlier source of this run whose output this file's output replaced.
  std::optional<std::filesystem::path> replaced_output_of;
};

// One source of a run, named by BatchSession::Plan.
struct PlannedFile {
  std::filesystem::path source;
  std::filesystem::path output;
  SourceLedger::Turn turn;

  // True when the two touch a file in common (one's output is the other's
  // source or output), so that the later one's Admit must wait until the
  // earlier one is finished.
  bool SharesAFileWith(const PlannedFile& other) const;
};

// One run over a list of sources, file by file, for every front end: the
// command line over a fixed list, the window over its list as it stands
// when each file's turn comes. A session never eats its own sources (see
// SourceLedger): the file that would do so fails instead. Two sources with
// the same output name still end with the later one's output, which the
// outcome tells.
class BatchSession {
 public:
  // sources: every source the run is to read, in order. files, and the
  // workers that edit the files and the pieces of large ones (see
  // EditWorkers), must outlive the session.
  BatchSession(std::span<const std::filesystem::path> sources, FileSystem& files,
               EditWorkers& workers = MachineWorkers());

  // Edits source, the next one of the run, into
  // OutputPath(output_folder, source) with the request the fields make.
  // The fields must have passed CheckRequest; read_number reads the
  // position as that check did.
  FileOutcome Process(const std::filesystem::path& source,
                      const std::filesystem::path& output_folder, const RequestFields& fields,
                      const NumberReader& read_number = ParseNumber);

  // Process in its steps, for a run that edits several files at once. Plan
  // the sources in the run's order, and Admit a file after its Plan and
  // before the next Plan, once every earlier file it shares a file with is
  // finished. Finish the files in the run's order. Edit may run on several
  // files at once, on any thread, when files_ allows it.

  // Names source, the next one of the run, and its output.
  PlannedFile Plan(const std::filesystem::path& source, const std::filesystem::path& output_folder);
  // Counts a planned file's source as read and tells why the run must not
  // edit it, if so.
  std::optional<std::string> Admit(PlannedFile& file);
  // Edits a planned file that was not refused; the reason when it fails.
  std::optional<std::string> Edit(const PlannedFile& file, const RequestFields& fields,
                                  const NumberReader& read_number = ParseNumber) const;
  // What became of a planned file, given why it was refused or failed.
  FileOutcome Finish(const PlannedFile& file, std::optional<std::string> failure);

 private:
  FileSystem& files_;
  EditWorkers& workers_;
  SourceLedger ledger_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_BATCH_SESSION_H_
