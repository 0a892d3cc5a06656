/*
 * Handles the Load Samples button in one guarded procedure. The first step loads the sample files
 * into the list, yielding to events. Only when that step has finished does the second step ask
 * whether to open the sample folder, and it reports when no program can show it.
 */
#include "app/application_title.h"
#include "app/main_window.h"
#include "app/yield.h"
#include "samples/sample_files.h"

namespace brindlewick {
namespace {

constexpr char kNoFolderViewer[] =
    "No program to show folders was found, so the folder %1 could not be opened.";

// The line of this handler's error reports; users see this number.
enum LoadSamplesLine : int {
  kOnlyLine = 100,
};

}  // namespace

void MainWindow::LoadSamples() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton3_Click")));
  bool loaded = false;
  procedure.Step(kOnlyLine, [&] {
    LoadSampleFiles(*controls_.file_list, settings_, Yield);
    loaded = true;
  });
  // loaded is set only after LoadSampleFiles returns, so a load that did not finish asks nothing.
  if (!loaded) return;
  procedure.Step(kOnlyLine, [&] {
    if (!prompts_.AskYesNo(ApplicationTitle(), QLatin1String(kOpenSampleFolderQuestion))) return;
    const QString folder = SampleFolder(environment_.program_folder);
    if (!prompts_.OpenFolder(folder)) {
      prompts_.ShowMessage(ApplicationTitle(), QLatin1String(kNoFolderViewer).arg(folder),
                           MessageIcon::None);
    }
  });
}

}  // namespace brindlewick
