/*
 * Builds a non-modal dialog with a summary above two read-only, unwrapped views, and asks the
 * Subject afresh on each Refresh. Refresh stops at the first missing or refused piece and clears
 * both views, leaving the reason in the summary. Otherwise it previews the edit through files_ and
 * writes both encodings into the summary. It then renders both texts as HTML cut at the same
 * number of lines.
 */
#include "app/preview_window.h"

#include <QGridLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/preview_text.h"
#include "batch/edit_preview.h"
#include "engine/edit_error.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

QString EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Ascii:
      return QStringLiteral("ASCII");
    case TextEncoding::Utf8:
      return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithMark:
      return QStringLiteral("UTF-8 with a byte-order mark");
    case TextEncoding::Utf16LittleEndian:
      return QStringLiteral("UTF-16 little-endian");
    case TextEncoding::Utf16BigEndian:
      return QStringLiteral("UTF-16 big-endian");
    case TextEncoding::Ansi:
      break;
  }
  // Ansi falls out of the switch to share this return, which also catches any value outside the
  // enumerators.
  return QStringLiteral("ANSI (Windows-1252)");
}

QTextEdit* CreateView(QWidget* parent) {
  auto* view = new QTextEdit(parent);
  view->setReadOnly(true);
  view->setLineWrapMode(QTextEdit::NoWrap);
  view->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
  return view;
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent, FileSystem& files, Subject subject)
    : QDialog(parent), files_(files), subject_(std::move(subject)) {
  setObjectName(QStringLiteral("Preview"));
  setWindowTitle(QStringLiteral("Preview"));
  setModal(false);
  resize(900, 500);
  auto* layout = new QGridLayout(this);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  source_view_ = CreateView(this);
  output_view_ = CreateView(this);
  layout->addWidget(summary_, 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Source"), this), 1, 0);
  layout->addWidget(new QLabel(QStringLiteral("As it would be written"), this), 1, 1);
  layout->addWidget(source_view_, 2, 0);
  layout->addWidget(output_view_, 2, 1);
}

void PreviewWindow::ShowNothing(const QString& why) {
  summary_->setText(why);
  source_view_->clear();
  output_view_->clear();
}

void PreviewWindow::Refresh() {
  const QString source = subject_.source();
  // The empty text is the Subject's sign that no file is selected.
  if (source.isEmpty())
    return ShowNothing(QStringLiteral("Select a file in the list to preview it."));
  const std::optional<RequestFields> fields = subject_.fields();
  if (!fields) return ShowNothing(QStringLiteral("Choose an operation to preview it."));
  const NumberReader read_number = subject_.read_number();
  // The fields are checked before any file is read, so a bad option is reported without touching
  // the file; its message follows the path on a new line.
  if (const std::optional<RequestProblem> problem = CheckRequest(*fields, 1, true, read_number)) {
    return ShowNothing(source + QStringLiteral("\n") + QLatin1String(problem->message));
  }
  EditPreview preview;
  try {
    // Only EditError and std::out_of_range are caught here; any other exception leaves Refresh.
    preview = PreviewEdit(files_, PathOfText(source), *fields, read_number);
  } catch (const EditError& error) {
    return ShowNothing(source + QStringLiteral(": ") + QString::fromStdString(error.reason()));
  } catch (const std::out_of_range& refused) {
    return ShowNothing(source + QStringLiteral(": ") + QString::fromUtf8(refused.what()));
  }
  // For example, an ASCII source whose output is UTF-16 little-endian reads "Read as ASCII; would
  // be written as UTF-16 little-endian with a byte-order mark."
  summary_->setText(
      source + QStringLiteral("\nRead as %1; would be written as %2.%3")
                   .arg(EncodingName(preview.source_encoding),
                        preview.output_encoding == TextEncoding::Utf16LittleEndian
                            ? QStringLiteral("UTF-16 little-endian with a byte-order mark")
                            : EncodingName(preview.output_encoding),
                        preview.whole_file ? QString()
                                           : QStringLiteral(" Only the first lines are shown.")));
  // An excerpt's last line may be cut: only the lines it holds whole are
  // shown, on both sides.
  std::optional<std::size_t> whole_lines;
  // For example, an excerpt with three line feeds and a cut fourth line shows three lines on each
  // side and drops the cut tail.
  if (!preview.whole_file) {
    whole_lines =
        static_cast<std::size_t>(std::count(preview.source.begin(), preview.source.end(), u'\n'));
  }
  source_view_->setHtml(PreviewHtml(preview.source, whole_lines));
  output_view_->setHtml(PreviewHtml(preview.output, whole_lines));
}

}  // namespace brindlewick
