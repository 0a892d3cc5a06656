#ifndef BRINDLEWICK_APP_OPTIONS_PANEL_H_
#define BRINDLEWICK_APP_OPTIONS_PANEL_H_

#include <QLineEdit>
#include <QObject>
#include <optional>

#include "app/main_window_controls.h"
#include "app/tracked_prompts.h"
#include "batch/request_check.h"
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
// Error reports name their procedure after the control's objectName:
// "Option3_Click", "Text9_Change".
class OptionsPanel : public QObject {
 public:
  OptionsPanel(const MainWindowControls& controls, SettingsStore& settings,
               TrackedPrompts& prompts);

  // Chooses the operation as a click on its option button does: stores
  // "Option", opens its fields and closes the others', and moves the focus
  // to its text box when the window shows.
  void ChooseOperation(LineEditMode mode);

  // The fields of the first chosen operation, as they read now; nothing
  // when no operation is chosen.
  std::optional<RequestFields> ChosenFields() const;

  // Moves the focus to the box of field in the fields of mode; the file
  // list and the output folder are left alone.
  void FocusField(LineEditMode mode, RequestField field) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Stores the whole text of box under key.
  void StoreField(const QLineEdit& box, const QString& key);
  // Tells the user when the character position is no number, and keeps
  // the focus in its box.
  void CheckPosition();

  const MainWindowControls& controls_;
  SettingsStore& settings_;
  TrackedPrompts& prompts_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_OPTIONS_PANEL_H_
