/*
 * Each box of the wrapped Prompts runs through Track. Track counts the open boxes so that BoxOpen
 * can answer, calls before_box before each box, and calls after_boxes when the count falls back to
 * zero. A box shown while another is open only raises the count, so after_boxes waits until the
 * last one closes.
 */
#include "app/tracked_prompts.h"

#include <QScopeGuard>

namespace brindlewick {

template <typename Show>
std::invoke_result_t<Show> TrackedPrompts::Track(const Show& show) {
  if (before_box) before_box();
  ++open_;
  // If show throws, the guard undoes the count without calling after_boxes; on a normal return the
  // guard is dismissed and Closed does the decrement instead.
  auto closed = qScopeGuard([this] { --open_; });
  if constexpr (std::is_void_v<std::invoke_result_t<Show>>) {
    show();
    closed.dismiss();
    Closed();
  } else {
    auto answer = show();
    closed.dismiss();
    Closed();
    return answer;
  }
}

void TrackedPrompts::Closed() {
  --open_;
  if (open_ == 0 && after_boxes) after_boxes();
}

void TrackedPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  Track([&] { prompts_.ShowMessage(title, text, icon); });
}

bool TrackedPrompts::ShowMessageOfferingStop(const QString& title, const QString& text,
                                             MessageIcon icon) {
  return Track([&] { return prompts_.ShowMessageOfferingStop(title, text, icon); });
}

bool TrackedPrompts::AskYesNo(const QString& title, const QString& text) {
  return Track([&] { return prompts_.AskYesNo(title, text); });
}

QString TrackedPrompts::InputText(const QString& title, const QString& prompt,
                                  const QString& default_text) {
  return Track([&] { return prompts_.InputText(title, prompt, default_text); });
}

QStringList TrackedPrompts::ChooseFiles(const QString& title) {
  return Track([&] { return prompts_.ChooseFiles(title); });
}

QString TrackedPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  return Track([&] { return prompts_.ChooseFolder(title, start_folder); });
}

}  // namespace brindlewick
