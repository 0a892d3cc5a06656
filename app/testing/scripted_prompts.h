#ifndef BRINDLEWICK_APP_TESTING_SCRIPTED_PROMPTS_H_
#define BRINDLEWICK_APP_TESTING_SCRIPTED_PROMPTS_H_

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "app/prompts.h"

namespace brindlewick {

// One box that the program showed; a question is kept with the title "?"
// before its own.
struct ShownMessage {
  QString title;
  QString text;
  MessageIcon icon;
  bool operator==(const ShownMessage&) const = default;
};

void PrintTo(const ShownMessage& message, std::ostream* out);

// Prompts for tests: every box and dialog is closed at once and kept for
// inspection; each kind of question takes its queued answers in turn, and
// gives No or cancels when none is left. A box that while_shown closes
// with CloseOpenBox takes no queued answer and gives that of Escape.
class ScriptedPrompts : public Prompts {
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

  std::vector<ShownMessage> shown;
  // A box that offers to stop is kept with the title "stop:" before its
  // own; true takes the offer.
  std::deque<bool> stop_answers;
  std::deque<bool> yes_no_answers;
  QStringList opened_folders;
  // Whether a program to show folders is there.
  bool can_open_folders = true;
  // An input box is kept with the title "input:" before its own and the
  // default text after its prompt, behind " | ".
  std::deque<QString> text_answers;
  // A file dialog is kept with the title "files:" before its own.
  std::deque<QStringList> file_answers;
  // A folder dialog is kept with the title "folder:" before its own and
  // the start folder as its text.
  std::deque<QString> folder_answers;
  // Called while a box is open, before it is closed.
  std::function<void(const ShownMessage&)> while_shown;

 private:
  // Shows a box that answers, and gives its queued answer, or that of
  // Escape when while_shown closed it.
  template <typename Answer>
  Answer Ask(const QString& title, const QString& text, MessageIcon icon,
             std::deque<Answer>& answers);

  bool closing_ = false;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_TESTING_SCRIPTED_PROMPTS_H_
