#include "app/tracked_prompts.h"

#include <QScopeGuard>

namespace brindlewick {

template <typename Show>
std::invoke_result_t<Show> TrackedPrompts::Track(const Show& show) {
  if (before_box) before_box();
  ++open_;
  const auto closed = qScopeGuard([this] { --open_; });
  return show();
}

void TrackedPrompts::AfterBox() {
  if (open_ == 0 && after_boxes) after_boxes();
}

void TrackedPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  Track([&] { prompts_.ShowMessage(title, text, icon); });
  AfterBox();
}

bool TrackedPrompts::ShowMessageOfferingStop(const QString& title, const QString& text,
                                             MessageIcon icon) {
  const bool stop = Track([&] { return prompts_.ShowMessageOfferingStop(title, text, icon); });
  AfterBox();
  return stop;
}

bool TrackedPrompts::AskYesNo(const QString& title, const QString& text) {
  const bool yes = Track([&] { return prompts_.AskYesNo(title, text); });
  AfterBox();
  return yes;
}

QString TrackedPrompts::InputText(const QString& title, const QString& prompt,
                                  const QString& default_text) {
  const QString answer = Track([&] { return prompts_.InputText(title, prompt, default_text); });
  AfterBox();
  return answer;
}

QStringList TrackedPrompts::ChooseFiles(const QString& title) {
  const QStringList chosen = Track([&] { return prompts_.ChooseFiles(title); });
  AfterBox();
  return chosen;
}

QString TrackedPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  const QString chosen = Track([&] { return prompts_.ChooseFolder(title, start_folder); });
  AfterBox();
  return chosen;
}

}  // namespace brindlewick
