#ifndef BRINDLEWICK_APP_MAIN_WINDOW_H_
#define BRINDLEWICK_APP_MAIN_WINDOW_H_

#include <QAction>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/error_report.h"
#include "app/list_drop_target.h"
#include "app/list_handlers.h"
#include "app/main_window_controls.h"
#include "app/options_panel.h"
#include "app/paced_repaint.h"
#include "app/preview_window.h"
#include "app/prompts.h"
#include "app/tracked_prompts.h"
#include "app/window_pointer.h"
#include "batch/request_check.h"
#include "engine/file_system.h"
#include "settings/settings_store.h"

namespace brindlewick {

// What start-up takes from the world outside the window.
struct StartupEnvironment {
  // The folder that holds the program, its pointer files and samples.
  QString program_folder;
  // The user's desktop folder with a final separator; may throw.
  std::function<QString()> desktop_folder;
  // Records the shipped sample files in the settings store once.
  std::function<void()> record_sample_list;
  // What runs read and write files through.
  FileSystem* files = &DefaultFileSystem();
};

// The program's one window. It is created with the first operation chosen
// and empty boxes; StartUp then readies it and restores the user's last
// choices before it is shown. Error reports name each handler's procedure
// as users have always seen it ("PushButton2_Click", "Form_Load").
class MainWindow : public QWidget {
 public:
  MainWindow(Prompts& prompts, SettingsStore& settings, StartupEnvironment environment);

  // Sets the caption, icon and application title, the optional skin and
  // hand pointer, records the sample list when the store has none, adds the
  // list's column and restores the options and output folder. A failing
  // step is reported and the next one runs.
  void StartUp();

  // The window's pointer shape; Busy is the program's busy flag.
  WindowPointer& Pointer() { return pointer_; }
  FileList& Files() { return *controls_.file_list; }
  // Appends what dropping these local paths on the list gives, in their
  // order.
  void AddDropped(const QStringList& paths) { drop_target_.AddDropped(paths); }

 protected:
  // While a run is going, closing asks whether to stop it after the
  // current file, and the window closes once it has stopped; a box that is
  // open then is closed first, and the question follows it. A box open
  // outside a run is closed with the window.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Chooses the stored operation, when "Option" holds 1 to 5.
  void RestoreOption(GuardedProcedure& procedure);
  void WatchPointer();
  void ConnectButtons();

  // "Start Appending Text": checks the request, then edits every listed
  // file into the output folder with progress, and says "Done.". A click
  // while a run is going does nothing; Escape during a run asks whether to
  // stop after the current file, the report of a file that failed offers
  // to stop, and a stopped run says how far it came. Whenever a box is
  // open, the progress bar shows the file in hand.
  void StartRun();
  // The run's loop over the n files listed when it started.
  void RunFiles(GuardedProcedure& procedure, int n);
  // "Load Sample/Example Files": lists the samples not yet listed, then
  // offers to open their folder.
  void LoadSamples();
  // Asks whether to stop the run after the current file, unless that was
  // answered Yes already; true when the run is to stop.
  bool AskToStop();
  // Shows the preview of the selected file beside the window: right of
  // it where the screen has room, else left of it, else below it, never
  // over it.
  void ShowPreview();
  void PlacePreview();
  // Shows the preview again when it is open and what it shows has changed.
  void WatchForPreview();
  // "Clear List": empties the list, unless the window is busy.
  void ClearList();
  // "Add Text File(s)": adds the files chosen in a file dialog.
  void AddFiles();
  // "Add All File(s) In Folder": asks for an extension and a folder, then
  // adds the tree's files of that extension, busy while it scans.
  void AddFolder();
  // "...": takes the folder chosen in a folder dialog as the output folder.
  void BrowseOutputFolder();

  TrackedPrompts prompts_;
  SettingsStore& settings_;
  StartupEnvironment environment_;
  MainWindowControls controls_;
  OptionsPanel options_;
  WindowPointer pointer_;
  ListHandlers list_handlers_;
  ListDropTarget drop_target_;
  bool running_ = false;
  // True while a run goes through its files, before it says how it ended.
  bool editing_files_ = false;
  // Asked by the user while a run is going: the run ends after the file in
  // hand, and the window closes then when that was the way it was asked.
  bool stop_requested_ = false;
  bool close_after_run_ = false;
  // The window was closed while a box of the run was open: the stop
  // question follows once the box is closed.
  bool ask_to_stop_after_box_ = false;
  // The progress bar's pacing, while a run goes through its files.
  std::optional<PacedRepaint> paced_progress_;
  QShortcut* stop_shortcut_;
  QAction* preview_action_;
  PreviewWindow* preview_ = nullptr;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_MAIN_WINDOW_H_
