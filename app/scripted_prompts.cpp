#include "app/scripted_prompts.h"

namespace brindlewick {

void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{\"" << message.title.toStdString() << "\", \"" << message.text.toStdString() << "\", "
       << (message.icon == MessageIcon::Warning ? "warning" : "no icon") << "}";
}

void ScriptedPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  shown.push_back({title, text, icon});
}

}  // namespace brindlewick
