#include <QApplication>
#include <iostream>
#include <optional>

#include "app/desktop_folder.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "app/program_start.h"
#include "app/qt_prompts.h"
#include "app/settings_store.h"
#include "app/yield.h"
#include "engine/process_guard.h"
#include "samples/sample_files.h"

int main(int argc, char* argv[]) {
  brindlewick::PrepareToWriteFiles();
  if (const std::optional<int> status =
          brindlewick::AnswerInformationOption(argc, argv, std::cout)) {
    return *status;
  }
  std::optional<QApplication> application;
  {
    const brindlewick::NoDisplayExit no_display_exit;
    application.emplace(argc, argv);
  }
  if (const std::optional<int> status = brindlewick::RefuseLeftArguments(argc, argv, std::cerr)) {
    return *status;
  }
  const QString program_folder = brindlewick::ProgramFolder(QCoreApplication::applicationDirPath());
  brindlewick::QtPrompts prompts;
  brindlewick::SettingsStore settings;
  brindlewick::StartupEnvironment environment{
      .program_folder = program_folder,
      .desktop_folder = brindlewick::GetDesktopFolder,
      .record_sample_list =
          [&settings, program_folder] {
            brindlewick::RecordSampleList(program_folder, settings, brindlewick::Yield);
          },
  };
  brindlewick::MainWindow window(prompts, settings, std::move(environment));
  window.Form_Load();
  window.show();
  return QApplication::exec();
}
