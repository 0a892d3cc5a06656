#ifndef BRINDLEWICK_APP_PREVIEW_TEXT_H_
#define BRINDLEWICK_APP_PREVIEW_TEXT_H_

#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>

namespace brindlewick {

// A text as the preview shows it, in HTML: every line break shown by the
// names of its characters ("CR", "LF" or "CR LF"), greyed, at the end of
// its line, the
// text between kInsertedTextStart and kInsertedTextEnd highlighted, and
// nothing else changed. With a line limit, only that many lines ended by a
// line feed are shown.
QString PreviewHtml(std::u16string_view text, std::optional<std::size_t> line_limit);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PREVIEW_TEXT_H_
