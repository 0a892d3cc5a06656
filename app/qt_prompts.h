#ifndef BRINDLEWICK_APP_QT_PROMPTS_H_
#define BRINDLEWICK_APP_QT_PROMPTS_H_

#include <QString>

#include "app/prompts.h"

namespace brindlewick {

// Prompts as Qt dialogs, each modal over the active window.
class QtPrompts : public Prompts {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  bool OpenFolder(const QString& folder) override;
  QString InputText(const QString& title, const QString& prompt,
                    const QString& default_text) override;
  QStringList ChooseFiles(const QString& title) override;
  QString ChooseFolder(const QString& title, const QString& start_folder) override;
};

// text with each CR LF and each lone CR turned into the LF that Qt's labels
// break lines at, so that two CRs in a row show an empty line.
QString WithQtLineBreaks(const QString& text);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_QT_PROMPTS_H_
