/*
 * Stores the text as given, passes it to screen readers, and repaints.
 */
#include "app/text_progress_bar.h"

namespace brindlewick {

void TextProgressBar::ShowText(const QString& text) {
  text_ = text;
  setAccessibleDescription(text);
  update();
}

}  // namespace brindlewick
