#ifndef BRINDLEWICK_APP_PROMPTS_H_
#define BRINDLEWICK_APP_PROMPTS_H_

#include <QString>

namespace brindlewick {

enum class MessageIcon { None, Warning };

// Every modal conversation of the program with its user. The program shows
// real dialogs; tests answer with a script and never block.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Shows text in a modal box with one OK button and returns once it is
  // closed. Line breaks in text are CR LF or a lone CR.
  virtual void ShowMessage(const QString& title, const QString& text, MessageIcon icon) = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PROMPTS_H_
