#ifndef BRINDLEWICK_BATCH_SOURCE_LEDGER_H_
#define BRINDLEWICK_BATCH_SOURCE_LEDGER_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "batch/path_identity.h"

namespace brindlewick {

// What a run over a list of sources has read and written so far, which
// keeps it from eating its own sources:
// - an output never replaces a listed source that the run has yet to read;
// - a source that an earlier output of the run already replaced is not
//   read again as if it were the original.
// Sources and outputs are compared as the files they name, whatever the
// spelling, link or mount that leads to them (PathIdentity).
class SourceLedger {
 public:
  // One source's turn: the files its source and output name.
  struct Turn {
    FileKey source;
    FileKey output;
    // Why the source must not be edited into its output; the run's message.
    std::optional<std::string> refusal;
  };

  // sources: every source the run is to read, in order.
  explicit SourceLedger(std::span<const std::filesystem::path> sources);

  // Counts source as read, as the next one of the run, and says whether it
  // may be edited into output.
  Turn Admit(const std::filesystem::path& source, const std::filesystem::path& output);
  // Admit in two steps, for a run that must first wait for earlier files
  // touching the same files: the turn with the files named but no refusal
  // yet, and nothing counted ...
  Turn Name(const std::filesystem::path& source, const std::filesystem::path& output);
  // ... then the rest of Admit, before any other source is named: output is
  // the path given to Name.
  void Admit(Turn& turn, const std::filesystem::path& output);

  // The source whose output an earlier turn wrote into this turn's output.
  std::optional<std::filesystem::path> EarlierWriter(const Turn& turn) const;
  // True when this turn's output names one of the run's sources.
  bool OutputIsASource(const Turn& turn) const;

  // Notes that the turn's output now holds the edit of its source, and
  // answers the other source whose output it replaced, if any.
  std::optional<std::filesystem::path> Written(const Turn& turn,
                                               const std::filesystem::path& source);

 private:
  PathIdentity identity_;
  // How many times each source is still to be read.
  std::unordered_map<FileKey, std::size_t, FileKeyHash> unread_;
  // The source whose output each written file holds, as it was given; a
  // spelling, not a path, which would keep a copy of each of its names too.
  std::unordered_map<FileKey, std::filesystem::path::string_type, FileKeyHash> written_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_SOURCE_LEDGER_H_
