#ifndef BRINDLEWICK_APP_MAIN_WINDOW_H_
#define BRINDLEWICK_APP_MAIN_WINDOW_H_

#include <QString>
#include <QWidget>
#include <functional>

#include "app/error_report.h"
#include "app/main_window_controls.h"
#include "app/options_panel.h"
#include "app/prompts.h"
#include "app/settings_store.h"
#include "app/window_pointer.h"

namespace brindlewick {

// What start-up takes from the world outside the window.
struct StartupEnvironment {
  // The folder that holds the program, its pointer and skin files.
  QString program_folder;
  // The user's desktop folder with a final separator; may throw.
  std::function<QString()> desktop_folder;
  // Records the shipped sample files in the settings store once.
  std::function<void()> record_sample_list;
};

// The program's one window. It is created in its design state; Form_Load
// then readies it and restores the user's last choices before it is shown.
class MainWindow : public QWidget {
 public:
  MainWindow(Prompts& prompts, SettingsStore& settings, StartupEnvironment environment);

  // Sets the caption, icon and application title, the optional skin and
  // hand pointer, records the sample list when the store has none, adds the
  // list's column and restores the options and output folder. A failing
  // step is reported and the next one runs.
  void Form_Load();

  // The window's pointer shape; Busy is the program's busy flag.
  WindowPointer& Pointer() { return pointer_; }

 private:
  // Chooses the stored operation, when "Option" holds 1 to 5.
  void RestoreOption(GuardedProcedure& procedure);
  void WatchPointer();

  Prompts& prompts_;
  SettingsStore& settings_;
  StartupEnvironment environment_;
  MainWindowControls controls_;
  OptionsPanel options_;
  WindowPointer pointer_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_MAIN_WINDOW_H_
