#ifndef BRINDLEWICK_APP_QT_PROMPTS_H_
#define BRINDLEWICK_APP_QT_PROMPTS_H_

#include <QDialog>
#include <QString>
#include <vector>

#include "app/prompts.h"

namespace brindlewick {

// Prompts as Qt dialogs, each modal over the active window. The message,
// question and input boxes are shown by ShowAsModal, so that a request to
// close a window behind them reaches it.
class QtPrompts : public Prompts {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  bool ShowMessageOfferingStop(const QString& title, const QString& text,
                               MessageIcon icon) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  bool OpenFolder(const QString& folder) override;
  QString InputText(const QString& title, const QString& prompt,
                    const QString& default_text) override;
  QStringList ChooseFiles(const QString& title) override;
  QString ChooseFolder(const QString& title, const QString& start_folder) override;
  void CloseOpenBox() override;

 private:
  void Show(QDialog& box);

  // The boxes open, the last one in front.
  std::vector<QDialog*> open_boxes_;
};

// text with each CR LF and each lone CR turned into the LF that Qt's labels
// break lines at, so that two CRs in a row show an empty line.
QString WithQtLineBreaks(const QString& text);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_QT_PROMPTS_H_
