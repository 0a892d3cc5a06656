#include "filelist/collapse_backslashes.h"

#include <algorithm>
#include <string_view>

namespace brindlewick {
namespace {

using PathText = std::filesystem::path::string_type;
using PathTextView = std::basic_string_view<std::filesystem::path::value_type>;

constexpr std::filesystem::path::value_type kSeparator = std::filesystem::path::preferred_separator;

// How many separators a path that starts with one keeps at its start.
#ifdef _WIN32
constexpr std::size_t kLeadingRunLength = 2;
#else
constexpr std::size_t kLeadingRunLength = 1;
#endif

// Appends text with every pair of consecutive separators made one.
void AppendPairsCollapsed(PathTextView text, PathText& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == kSeparator && i + 1 < text.size() && text[i + 1] == kSeparator) ++i;
  }
}

}  // namespace

std::filesystem::path CollapseBackslashes(const std::filesystem::path& path) {
  const PathTextView text = path.native();
  PathText collapsed;
  collapsed.reserve(text.size());
  if (text.empty() || text.front() != kSeparator) {
    AppendPairsCollapsed(text, collapsed);
    return collapsed;
  }
  const std::size_t rest = std::min(text.find_first_not_of(kSeparator, 1), text.size());
  collapsed.assign(kLeadingRunLength, kSeparator);
  AppendPairsCollapsed(text.substr(rest), collapsed);
  return collapsed;
}

}  // namespace brindlewick
