/*
 * Handles the two add buttons of the main window. AddFiles asks for files and drops the whole
 * choice, with a message, when its text would not fit the dialog's room; it then appends what is
 * left to the file list. AddFolder reads the stored extension and last folder, asks for both and
 * stores each answer, then scans the chosen folder into the list through a ListFiller while the
 * pointer shows busy. Each step runs inside a GuardedProcedure under its own number. An empty
 * extension or folder ends AddFolder before the next step runs.
 */
#include <QDir>
#include <QFileInfo>

#include "app/application_title.h"
#include "app/folder_browser.h"
#include "app/list_filler.h"
#include "app/main_window.h"
#include "app/yield.h"
#include "filelist/collapse_backslashes.h"
#include "filelist/path_text.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

constexpr char kAddFilesTitle[] = "Add File(s) - Hold Ctrl or Shift to select multiple files";
constexpr char kExtensionPrompt[] =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
    "files, etc.)";
constexpr char kTooManyFiles[] =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

// How many characters the dialog has room for in the text of a choice:
// one full path, or the folder and then each name, every one closed by a
// NUL, and a last NUL after them.
constexpr qsizetype kDialogCapacity = 30000;

// Worked example: a 98-character folder with 299 names of 99 characters each needs 98 + 2 + 299 ×
// 100 = 30000 and fits, while 300 names need 30100 and do not. A single 29999-character path needs
// 30000 and fits.
bool FitsTheDialog(const QStringList& chosen) {
  // Zero or one path counts its length plus one NUL; an empty choice counts 1 and always fits.
  if (chosen.size() <= 1) return chosen.join(QString()).size() + 1 <= kDialogCapacity;
  // The folder comes from the first path only, with its own NUL and the final NUL counted as 2.
  qsizetype needed = QFileInfo(chosen.first()).path().size() + 2;
  for (const QString& path : chosen) needed += QFileInfo(path).fileName().size() + 1;
  return needed <= kDialogCapacity;
}

// The lines of the handlers' error reports; users see these numbers.
enum AddFilesLine : int {
  kChooseFiles = 100,
  kAppendChosenFiles = 108,
};
enum AddFolderLine : int {
  kReadExtension = 100,
  kAskExtension = 102,
  kStoreExtension = 106,
  kReadLastFolder = 108,
  kBrowseScannedFolder = 110,
  kStoreLastFolder = 114,
  kShowScanBusy = 116,
  kScanFolder = 120,
  kShowScanDone = 334,
};

}  // namespace

void MainWindow::AddFiles() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton4_Click")));
  QStringList chosen;
  procedure.Step(kChooseFiles, [&] {
    chosen = prompts_.ChooseFiles(QLatin1String(kAddFilesTitle));
    // A choice that does not fit is dropped whole, not cut short, so the list gets none of it.
    if (!FitsTheDialog(chosen)) {
      chosen.clear();
      prompts_.ShowMessage(ApplicationTitle(), QLatin1String(kTooManyFiles), MessageIcon::None);
    }
  });
  procedure.Step(kAppendChosenFiles, [&] {
    // One file is taken as the dialog gave it; several are each formed from
    // their folder and name.
    if (chosen.size() > 1) {
      // Each path of a multiple choice is rebuilt through PathOfText, CollapseBackslashes and
      // TextOfPath; the tests show "/srv//a.csv" becoming "/srv/a.csv", while a lone
      // "/srv//one.csv" is kept as given.
      for (QString& path : chosen) path = TextOfPath(CollapseBackslashes(PathOfText(path)));
    }
    controls_.file_list->AppendPaths(chosen);
  });
}

void MainWindow::AddFolder() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton1_Click")));
  QString extension;
  procedure.Step(kReadExtension, [&] {
    extension =
        settings_.ReadSetting(QLatin1String(kExtensionKey), QLatin1String(kExtensionDefault));
  });
  procedure.Step(kAskExtension, [&] {
    // The stored extension is offered as the box's default answer.
    extension = prompts_.InputText(ApplicationTitle(), QLatin1String(kExtensionPrompt), extension);
  });
  // An empty answer returns here, so the stored extension keeps its old value.
  if (extension.isEmpty()) return;
  procedure.Step(kStoreExtension,
                 [&] { settings_.WriteSetting(QLatin1String(kExtensionKey), extension); });
  QString last_folder;
  procedure.Step(kReadLastFolder, [&] {
    last_folder = settings_.ReadSetting(QLatin1String(kLastFolderKey), QString());
  });
  QString folder;
  procedure.Step(kBrowseScannedFolder, [&] {
    folder = BrowseForFolder(prompts_, QLatin1String(kSelectFolder), last_folder);
  });
  // No folder returns here, after the extension has been stored but before the last folder is.
  if (folder.isEmpty()) return;
  procedure.Step(kStoreLastFolder,
                 [&] { settings_.WriteSetting(QLatin1String(kLastFolderKey), folder); });
  // The busy pointer is set back to Default by the last step, after the scan.
  procedure.Step(kShowScanBusy, [&] { pointer_.SetShape(PointerShape::Busy); });
  procedure.Step(kScanFolder, [&] {
    // The filler feeds the list and is handed Yield for the scan. Flush runs after the scan
    // returns, so paths the filler still holds reach the list.
    ListFiller filler(*controls_.file_list, Yield);
    ScanFolderForExtension(PathOfText(folder), PathOfText(extension), filler);
    filler.Flush();
  });
  procedure.Step(kShowScanDone, [&] { pointer_.SetShape(PointerShape::Default); });
}

}  // namespace brindlewick
