/*
 * Renders preview text as a pre block. It first cuts the text after line_limit line feeds. It then
 * walks the text one UTF-16 unit at a time, turning the markers into spans, the breaks into greyed
 * names and every other unit into escaped HTML.
 */
#include "app/preview_text.h"

#include "batch/edit_preview.h"

namespace brindlewick {
namespace {

constexpr char kBreakStyle[] =
    "<span style=\"color:#606060; background-color:#e4e4e4; font-size:small\">";
constexpr char kInsertedStyle[] = "<span style=\"background-color:#ffe066\">";

}  // namespace

QString PreviewHtml(std::u16string_view text, std::optional<std::size_t> line_limit) {
  if (line_limit) {
    std::size_t end = 0;
    // With a limit of 2, "a\nb\nc" stops after the second \n and keeps "a\nb\n"; a text with fewer
    // lines than the limit is kept whole.
    for (std::size_t line = 0; line < *line_limit && end < text.size(); ++line) {
      end = text.find(u'\n', end);
      end = end == std::u16string_view::npos ? text.size() : end + 1;
    }
    text = text.substr(0, end);
  }
  QString html = QStringLiteral("<pre style=\"margin:0\">");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == kInsertedTextStart) {
      html += QLatin1String(kInsertedStyle);
    } else if (unit == kInsertedTextEnd) {
      html += QStringLiteral("</span>");
    } else if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      html += QLatin1String(kBreakStyle) + QStringLiteral("CR LF</span>\n");
      // Skips the LF that was just named together with its CR.
      ++i;
    } else if (unit == u'\r') {
      html += QLatin1String(kBreakStyle) + QStringLiteral("CR</span>\n");
    } else if (unit == u'\n') {
      html += QLatin1String(kBreakStyle) + QStringLiteral("LF</span>\n");
    } else {
      html += QString(QChar(unit)).toHtmlEscaped();
    }
  }
  return html + QStringLiteral("</pre>");
}

}  // namespace brindlewick
