/*
 * Starts the program and returns early whenever AnswerInformationOption or PathArguments gives a
 * status. Otherwise it builds the window from the prompts, the settings store and the start-up
 * environment, and runs StartUp before showing the window. Once the event loop runs, it hands the
 * command-line paths to the window as a drop.
 */
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <optional>
#include <variant>

#include "app/desktop_folder.h"
#include "app/main_window.h"
#include "app/path_arguments.h"
#include "app/program_folder.h"
#include "app/program_start.h"
#include "app/qt_prompts.h"
#include "app/yield.h"
#include "engine/process_guard.h"
#include "samples/sample_files.h"
#include "settings/settings_store.h"

int main(int argc, char* argv[]) {
  brindlewick::PrepareToWriteFiles();
  if (const std::optional<int> status =
          brindlewick::AnswerInformationOption(argc, argv, std::cout)) {
    return *status;
  }
  std::optional<QApplication> application;
  {
    // The braces limit no_display_exit's lifetime to the construction of the application.
    const brindlewick::NoDisplayExit no_display_exit;
    application.emplace(argc, argv);
  }
  const std::variant<QStringList, int> paths = brindlewick::PathArguments(argc, argv, std::cerr);
  // When PathArguments returns a status, the program ends with it before any window is built.
  if (const int* status = std::get_if<int>(&paths)) return *status;
  // The desktop entry's name, by which desktops find the window's entry and
  // icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvenic.brindlewick"));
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
  // The environment's record_sample_list holds settings by reference, so settings must outlive the
  // window, as it does in this scope.
  brindlewick::MainWindow window(prompts, settings, std::move(environment));
  window.StartUp();
  window.show();
  // Once the window runs, the files and folders of the command line are
  // added as a drop of them adds them.
  QTimer::singleShot(0, &window,
                     [&window, &paths] { window.AddDropped(std::get<QStringList>(paths)); });
  return QApplication::exec();
}
