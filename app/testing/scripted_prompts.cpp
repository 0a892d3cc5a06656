/*
 * Every box is recorded in shown, with a prefix on its title that names its kind, and each kind of
 * question draws its answers from its own queue. Ask joins the record to the answer. It clears
 * closing_, then records the box, which runs while_shown, and while_shown may call CloseOpenBox.
 * It then gives either the default answer or the next queued one. File and folder dialogs do not
 * go through Ask, so calling CloseOpenBox while one of them is shown does not change its answer.
 */
#include "app/testing/scripted_prompts.h"

#include <utility>

namespace brindlewick {

namespace {

// The first queued answer, taken off the queue; the empty one when none
// is left.
template <typename Answer>
Answer Next(std::deque<Answer>& answers) {
  // An empty queue gives a value-initialized answer: false for the yes/no and stop queues, and an
  // empty string or list for the others.
  if (answers.empty()) return Answer();
  Answer next = std::move(answers.front());
  answers.pop_front();
  return next;
}

}  // namespace

void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{\"" << message.title.toStdString() << "\", \"" << message.text.toStdString() << "\", "
       << (message.icon == MessageIcon::Warning ? "warning" : "no icon") << "}";
}

void ScriptedPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  shown.push_back({title, text, icon});
  // The box is pushed first, so while_shown finds it already in shown, as the last entry.
  if (while_shown) while_shown(shown.back());
}

template <typename Answer>
Answer ScriptedPrompts::Ask(const QString& title, const QString& text, MessageIcon icon,
                            std::deque<Answer>& answers) {
  closing_ = false;
  ShowMessage(title, text, icon);
  // exchange reads the flag and clears it in one step. A box closed this way leaves its queue
  // untouched, so its queued answer goes to the next question of that kind.
  if (std::exchange(closing_, false)) return Answer();
  return Next(answers);
}

bool ScriptedPrompts::ShowMessageOfferingStop(const QString& title, const QString& text,
                                              MessageIcon icon) {
  return Ask(QStringLiteral("stop:") + title, text, icon, stop_answers);
}

bool ScriptedPrompts::AskYesNo(const QString& title, const QString& text) {
  return Ask(QStringLiteral("?") + title, text, MessageIcon::None, yes_no_answers);
}

bool ScriptedPrompts::OpenFolder(const QString& folder) {
  // A refused open records nothing, so opened_folders lists only the folders that were reported as
  // opened.
  if (can_open_folders) opened_folders.append(folder);
  return can_open_folders;
}

QString ScriptedPrompts::InputText(const QString& title, const QString& prompt,
                                   const QString& default_text) {
  return Ask(QStringLiteral("input:") + title, prompt + QStringLiteral(" | ") + default_text,
             MessageIcon::None, text_answers);
}

QStringList ScriptedPrompts::ChooseFiles(const QString& title) {
  ShowMessage(QStringLiteral("files:") + title, QString(), MessageIcon::None);
  return Next(file_answers);
}

void ScriptedPrompts::CloseOpenBox() { closing_ = true; }

QString ScriptedPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  ShowMessage(QStringLiteral("folder:") + title, start_folder, MessageIcon::None);
  return Next(folder_answers);
}

}  // namespace brindlewick
