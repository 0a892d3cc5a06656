#ifndef BRINDLEWICK_BATCH_DRY_RUN_H_
#define BRINDLEWICK_BATCH_DRY_RUN_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "batch/request_check.h"
#include "batch/source_ledger.h"
#include "engine/file_system.h"

namespace brindlewick {

// What an output would replace.
enum class ReplacedFile {
  Nothing,            // the output would be a new file
  OtherFile,          // a file that is none of the run's sources
  OwnSource,          // the file's own source: it would be edited in place
  SourceAlreadyRead,  // another source of the run, read before this one
  EarlierOutput,      // the output an earlier source of the run would write
};

// What a run would do with one source.
struct DryRunOutcome {
  // Where its output would go.
  std::filesystem::path output;
  // Why the file would fail, in the run's words; nothing would be written.
  std::optional<std::string> failure;
  ReplacedFile replaces = ReplacedFile::Nothing;
  // The earlier source whose output this one would replace (EarlierOutput).
  std::optional<std::filesystem::path> earlier_source;
};

// A run over a list of sources that writes nothing and tells, file by file,
// what a BatchSession over the same list would do: the output path, what
// that output would replace, and every failure that shows without writing:
// a source that cannot be opened or read as text (its first bytes are
// read), an output that could not be started (FileSystem::CheckOutput), a request the
// engine refuses, and a source that the run would eat (SourceLedger).
// Failures that only writing shows, such as a full disk, stay unknown.
class DryRun {
 public:
  // sources: every source the run is to read, in order. files, which must
  // outlive this object, opens the sources and checks the outputs.
  DryRun(std::span<const std::filesystem::path> sources, FileSystem& files);

  // What BatchSession::Process would do with source, the next one of the
  // run, given the same arguments.
  DryRunOutcome Process(const std::filesystem::path& source,
                        const std::filesystem::path& output_folder, const RequestFields& fields,
                        const NumberReader& read_number = ParseNumber);

 private:
  std::optional<std::string> KnownFailure(const std::filesystem::path& source,
                                          const OutputCheck& output, const RequestFields& fields,
                                          const NumberReader& read_number);

  FileSystem& files_;
  SourceLedger ledger_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_DRY_RUN_H_
