/*
 * Records every box in shown and calls while_shown on it before returning. Questions go through
 * ShowMessage too, so they are recorded and seen by while_shown before taking the front of
 * yes_no_answers.
 */
#include "app/scripted_prompts.h"

namespace brindlewick {

void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{\"" << message.title.toStdString() << "\", \"" << message.text.toStdString() << "\", "
       << (message.icon == MessageIcon::Warning ? "warning" : "no icon") << "}";
}

void ScriptedPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  shown.push_back({title, text, icon});
  if (while_shown) while_shown(shown.back());
}

bool ScriptedPrompts::AskYesNo(const QString& title, const QString& text) {
  ShowMessage(QStringLiteral("?") + title, text, MessageIcon::None);
  // An empty queue answers No, and each queued answer is used once.
  if (yes_no_answers.empty()) return false;
  const bool yes = yes_no_answers.front();
  yes_no_answers.pop_front();
  return yes;
}

void ScriptedPrompts::OpenFolder(const QString& folder) { opened_folders.append(folder); }

}  // namespace brindlewick
