/*
 * Makes doubled platform separators single in a path. A path that starts with a separator first
 * has its whole leading run replaced by kLeadingSeparatorsKept separators, and the rest is then
 * collapsed pair by pair.
 */
#include "filelist/collapse_backslashes.h"

#include <algorithm>
#include <string_view>

#include "engine/platform.h"

namespace brindlewick {
namespace {

// Appends text with every pair of consecutive separators made one.
void AppendPairsCollapsed(NativeTextView text, NativeText& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // Skipping the second of a pair is what makes "///" give "//": the third separator starts a
    // fresh scan.
    if (text[i] == kNativeSeparator && i + 1 < text.size() && text[i + 1] == kNativeSeparator) ++i;
  }
}

}  // namespace

std::filesystem::path CollapseBackslashes(const std::filesystem::path& path) {
  const NativeTextView text = path.native();
  NativeText collapsed;
  collapsed.reserve(text.size());
  if (text.empty() || text.front() != kNativeSeparator) {
    AppendPairsCollapsed(text, collapsed);
    return collapsed;
  }
  // A path of separators alone gives npos here, and the min clamps it so that substr yields an
  // empty rest.
  const std::size_t rest = std::min(text.find_first_not_of(kNativeSeparator, 1), text.size());
  collapsed.assign(kLeadingSeparatorsKept, kNativeSeparator);
  AppendPairsCollapsed(text.substr(rest), collapsed);
  return collapsed;
}

}  // namespace brindlewick
