/*
 * Handles the output folder button. It reads the last folder as the dialog's start and lets the
 * user choose a folder. It then records the choice and puts it in the output box with one final
 * separator, running each step guarded and reported at its own line.
 */
#include <QDir>

#include "app/folder_browser.h"
#include "app/main_window.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

// The lines of this handler's error reports; users see these numbers.
enum BrowseOutputLine : int {
  kReadOutputStart = 100,
  kBrowseOutputFolder = 102,
  kStoreLastFolderDot = 104,
  kSetOutputFolder = 106,
};

}  // namespace

void MainWindow::BrowseOutputFolder() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton5_Click")));
  QString start;
  procedure.Step(kReadOutputStart,
                 [&] { start = settings_.ReadSetting(QLatin1String(kLastFolderKey), QString()); });
  QString folder;
  procedure.Step(kBrowseOutputFolder,
                 [&] { folder = BrowseForFolder(prompts_, QLatin1String(kSelectFolder), start); });
  // A cancel leaves the box and the recorded folder as they were.
  if (folder.isEmpty()) return;
  procedure.Step(kStoreLastFolderDot,
                 [&] { settings_.WriteSetting(QLatin1String(kLastFolderDotKey), folder); });
  procedure.Step(kSetOutputFolder, [&] {
    controls_.output_folder_box->setText(
        folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator());
  });
}

}  // namespace brindlewick
