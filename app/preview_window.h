#ifndef BRINDLEWICK_APP_PREVIEW_WINDOW_H_
#define BRINDLEWICK_APP_PREVIEW_WINDOW_H_

#include <QDialog>
#include <QLabel>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "batch/request_check.h"
#include "engine/file_system.h"

namespace brindlewick {

// A window beside the main one that shows the first lines of a source and
// the same lines as the current options would write them, inserted texts
// highlighted and line breaks drawn, with the encoding read and the one
// that would be written. It writes nothing; Refresh shows the state of
// the moment.
class PreviewWindow : public QDialog {
 public:
  // What the preview looks at, asked afresh at every Refresh: the selected
  // source (the empty text when none), the fields of the chosen operation
  // and how its position reads.
  struct Subject {
    std::function<QString()> source;
    std::function<std::optional<RequestFields>()> fields;
    std::function<NumberReader()> read_number;
  };

  // files, which must outlive the window, reads the sources.
  PreviewWindow(QWidget* parent, FileSystem& files, Subject subject);

  void Refresh();

  // The shown texts as plain text, and the line about encodings.
  QString SourceShown() const { return source_view_->toPlainText(); }
  QString OutputShown() const { return output_view_->toPlainText(); }
  QString Summary() const { return summary_->text(); }

 private:
  void ShowNothing(const QString& why);

  FileSystem& files_;
  Subject subject_;
  QLabel* summary_;
  QTextEdit* source_view_;
  QTextEdit* output_view_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PREVIEW_WINDOW_H_
