#ifndef BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_
#define BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_

#include <QString>
#include <ostream>
#include <vector>

#include "app/prompts.h"

namespace brindlewick {

// One box that the program showed.
struct ShownMessage {
  QString title;
  QString text;
  MessageIcon icon;
  bool operator==(const ShownMessage&) const = default;
};

void PrintTo(const ShownMessage& message, std::ostream* out);

// Prompts for tests: every box is closed at once and kept for inspection.
class ScriptedPrompts : public Prompts {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;

  std::vector<ShownMessage> shown;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_SCRIPTED_PROMPTS_H_
