#ifndef BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_
#define BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_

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

// Prompts for tests: every box is closed at once and kept for inspection;
// questions take the queued answers in turn, No when none is left.
class ScriptedPrompts : public Prompts {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  void OpenFolder(const QString& folder) override;

  std::vector<ShownMessage> shown;
  std::deque<bool> yes_no_answers;
  QStringList opened_folders;
  // Called while a box is open, before it is closed.
  std::function<void(const ShownMessage&)> while_shown;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_
