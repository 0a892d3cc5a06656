#include <QApplication>

#include "app/desktop_folder.h"
#include "app/main_window.h"
#include "app/qt_prompts.h"
#include "app/settings_store.h"
#include "app/yield.h"
#include "samples/sample_files.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  brindlewick::QtPrompts prompts;
  brindlewick::SettingsStore settings;
  brindlewick::StartupEnvironment environment{
      .program_folder = QCoreApplication::applicationDirPath(),
      .desktop_folder = brindlewick::GetDesktopFolder,
      .record_sample_list =
          [&settings] {
            brindlewick::RecordSampleList(QCoreApplication::applicationDirPath(), settings,
                                          brindlewick::Yield);
          },
  };
  brindlewick::MainWindow window(prompts, settings, std::move(environment));
  window.Form_Load();
  window.show();
  return QApplication::exec();
}
