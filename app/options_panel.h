#ifndef BRINDLEWICK_APP_OPTIONS_PANEL_H_
#define BRINDLEWICK_APP_OPTIONS_PANEL_H_

#include <QObject>

#include "app/main_window_controls.h"
#include "app/tracked_prompts.h"
#include "settings/settings_store.h"

namespace brindlewick {

// The option buttons and text boxes of the main window: exactly the chosen
// operation's fields are open, every change is stored at once, and the
// character position is checked to be a number, in the window's locale,
// when it loses the focus. The arrow keys choose the option before or
// after the focused one, round the group, as a click does.
// A store that cannot be written is reported, and the panel stays usable.
// The position is not checked while a box is open: the box that took the
// focus says what there is to say.
class OptionsPanel : public QObject {
 public:
  OptionsPanel(const MainWindowControls& controls, SettingsStore& settings,
               TrackedPrompts& prompts);

  // Chooses operation n (1 to 5) as a click on its option button does:
  // stores "Option", opens the fields of n and closes the others, and
  // moves the focus to n's first field when the window shows.
  void Option_Click(int n);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Stores the whole text of box n (1 to 9) under its key.
  void Text_Change(int n);
  // Tells the user when the character position is no number, and keeps
  // the focus in its box.
  void Text4_LostFocus();

  const MainWindowControls& controls_;
  SettingsStore& settings_;
  TrackedPrompts& prompts_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_OPTIONS_PANEL_H_
