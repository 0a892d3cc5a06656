/*
 * Tracks, by file identity, how many reads of each listed source remain and which source each
 * written output holds. A run uses this to refuse an edit that would overwrite an unread source or
 * re-edit one already replaced. Each turn is named and admitted before its edit, then recorded
 * with Written once its output exists.
 */
#include "batch/source_ledger.h"

#include "engine/utf8_path.h"

namespace brindlewick {

SourceLedger::SourceLedger(std::span<const std::filesystem::path> sources) {
  // A source listed twice is counted twice, so it stays protected until its last read.
  for (const std::filesystem::path& source : sources) ++unread_[identity_.Of(source)];
}

SourceLedger::Turn SourceLedger::Admit(const std::filesystem::path& source,
                                       const std::filesystem::path& output) {
  Turn turn = Name(source, output);
  Admit(turn, output);
  return turn;
}

SourceLedger::Turn SourceLedger::Name(const std::filesystem::path& source,
                                      const std::filesystem::path& output) {
  return {identity_.Of(source), identity_.Of(output), std::nullopt};
}

void SourceLedger::Admit(Turn& turn, const std::filesystem::path& output) {
  // The source counts as read even when the turn is refused below; the count never drops below
  // zero.
  if (const auto unread = unread_.find(turn.source);
      unread != unread_.end() && unread->second > 0) {
    --unread->second;
  }
  // Checked first: once this run has written over the source, reading it would edit that output,
  // not the original.
  if (const auto earlier = written_.find(turn.source); earlier != written_.end()) {
    turn.refusal = "not edited again: this run already replaced the file with the output of " +
                   Utf8OfPath(earlier->second);
  } else if (turn.output != turn.source) {
    if (const auto unread = unread_.find(turn.output);
        unread != unread_.end() && unread->second > 0) {
      turn.refusal = "skipped: its output " + Utf8OfPath(output) +
                     " would replace a source that this run has yet to read";
    }
  }
}

std::optional<std::filesystem::path> SourceLedger::EarlierWriter(const Turn& turn) const {
  const auto earlier = written_.find(turn.output);
  if (earlier == written_.end()) return std::nullopt;
  return earlier->second;
}

// True even after every read of that source is done, since counts fall to zero but entries stay.
bool SourceLedger::OutputIsASource(const Turn& turn) const { return unread_.contains(turn.output); }

std::optional<std::filesystem::path> SourceLedger::Written(const Turn& turn,
                                                           const std::filesystem::path& source) {
  const auto [earlier, first] = written_.try_emplace(turn.output, source.native());
  if (first) return std::nullopt;
  std::optional<std::filesystem::path> replaced;
  // The stored spelling is resolved again; a source overwriting its own earlier output is not
  // reported.
  if (identity_.Of(earlier->second) != turn.source) replaced = earlier->second;
  earlier->second = source.native();
  return replaced;
}

}  // namespace brindlewick
