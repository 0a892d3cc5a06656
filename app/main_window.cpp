#include "app/main_window.h"

#include <utility>

namespace brindlewick {

MainWindow::MainWindow(Prompts& prompts, SettingsStore& settings, StartupEnvironment environment)
    : prompts_(prompts),
      settings_(settings),
      environment_(std::move(environment)),
      controls_(BuildMainWindowControls(*this)),
      options_(controls_, settings_, prompts_),
      pointer_(*this) {
  WatchPointer();
}

void MainWindow::WatchPointer() {
  for (QPushButton* button :
       {controls_.PushButton1, controls_.PushButton2, controls_.PushButton3, controls_.PushButton4,
        controls_.PushButton5, controls_.PushButton7}) {
    pointer_.HandOver(*button);
  }
  for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(controls_.Frame1),
                        static_cast<QWidget*>(controls_.Frame2), controls_.ListView1->viewport()}) {
    pointer_.ArrowOver(*area);
  }
  for (QLineEdit* text : controls_.texts) {
    pointer_.ArrowOver(*text);
    pointer_.AddFollower(*text);
  }
}

}  // namespace brindlewick
