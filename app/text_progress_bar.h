#ifndef BRINDLEWICK_APP_TEXT_PROGRESS_BAR_H_
#define BRINDLEWICK_APP_TEXT_PROGRESS_BAR_H_

#include <QProgressBar>
#include <QString>

namespace brindlewick {

// A progress bar that shows its text exactly as given: no part of it is
// taken for a placeholder of the value, as QProgressBar's format takes
// "%p", "%v" and "%m" (a file may be named "50%p.csv"), and none can be
// escaped there. Screen readers get the same text as the bar's
// description, beside its value.
class TextProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

  void ShowText(const QString& text);
  QString text() const override { return text_; }

 private:
  QString text_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_TEXT_PROGRESS_BAR_H_
