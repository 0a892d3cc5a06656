/*
 * Builds the main window's parts and wires them together. It hooks prompt boxes into the run's
 * progress and stop question, and connects the buttons, Escape and the Preview action. ClearList
 * empties the list unless the window is busy.
 */
#include "app/main_window.h"

#include <QAccessibleWidget>
#include <utility>

namespace brindlewick {
namespace {

// Screen readers are told that the main window is an application's window
// (a frame), rather than a plain area inside one.
QAccessibleInterface* AccessibleMainWindow(const QString& /*class_name*/, QObject* object) {
  // Returns null for any object that is not a MainWindow, so other widgets keep their usual
  // accessible interface.
  auto* window = dynamic_cast<MainWindow*>(object);
  return window == nullptr ? nullptr : new QAccessibleWidget(window, QAccessible::Window);
}

// The line of Clear List's error reports; users see this number.
enum ClearListLine : int {
  kOnlyLine = 100,
};

}  // namespace

// The initialisers follow member order: controls_ is built before options_, list_handlers_ and
// drop_target_, which take its views, and environment_ before list_handlers_, which uses its
// program folder.
MainWindow::MainWindow(Prompts& prompts, SettingsStore& settings, StartupEnvironment environment)
    : prompts_(prompts),
      settings_(settings),
      environment_(std::move(environment)),
      controls_(BuildMainWindowControls(*this)),
      options_(controls_, settings_, prompts_),
      pointer_(*this),
      list_handlers_(*controls_.file_list_view, *controls_.file_list, pointer_,
                     environment_.program_folder + QStringLiteral("/drag.ico")),
      drop_target_(*controls_.file_list_view, *controls_.file_list),
      stop_shortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), this)),
      preview_action_(new QAction(QStringLiteral("Preview"), this)) {
  // The static initialiser installs the factory once per process, however many windows are built.
  static const bool window_role_known = (QAccessible::installFactory(AccessibleMainWindow), true);
  Q_UNUSED(window_role_known);
  // paced_progress_ is set only while a run goes through its files, so outside a run this does
  // nothing.
  prompts_.before_box = [this] {
    if (paced_progress_) paced_progress_->PaintNow();
  };
  prompts_.after_boxes = [this] {
    // std::exchange clears the pending flag whatever the outcome, so one closing asks at most
    // once. A Yes marks the window to close when the run ends.
    if (std::exchange(ask_to_stop_after_box_, false) && editing_files_ && AskToStop()) {
      close_after_run_ = true;
    }
  };
  WatchPointer();
  ConnectButtons();
  stop_shortcut_->setEnabled(false);
  connect(stop_shortcut_, &QShortcut::activated, this, [this] { AskToStop(); });
  preview_action_->setObjectName(QStringLiteral("PreviewAction"));
  preview_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(preview_action_, &QAction::triggered, this, [this] { ShowPreview(); });
  // ActionsContextMenu makes the list's right-click menu show its actions, here Preview.
  controls_.file_list_view->setContextMenuPolicy(Qt::ActionsContextMenu);
  controls_.file_list_view->addAction(preview_action_);
  addAction(preview_action_);
}

void MainWindow::WatchPointer() {
  for (QPushButton* button :
       {controls_.add_folder_button, controls_.start_button, controls_.load_samples_button,
        controls_.add_files_button, controls_.browse_output_button, controls_.clear_list_button}) {
    pointer_.HandOver(*button);
  }
  for (QWidget* area :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(controls_.output_frame),
        static_cast<QWidget*>(controls_.options_frame), controls_.file_list_view->viewport()}) {
    pointer_.ArrowOver(*area);
  }
  for (QLineEdit* text : controls_.TextBoxes()) {
    pointer_.ArrowOver(*text);
    pointer_.AddFollower(*text);
  }
}

void MainWindow::ConnectButtons() {
  connect(controls_.start_button, &QPushButton::clicked, this, [this] { StartRun(); });
  connect(controls_.clear_list_button, &QPushButton::clicked, this, [this] { ClearList(); });
  connect(controls_.load_samples_button, &QPushButton::clicked, this, [this] { LoadSamples(); });
  connect(controls_.add_files_button, &QPushButton::clicked, this, [this] { AddFiles(); });
  connect(controls_.add_folder_button, &QPushButton::clicked, this, [this] { AddFolder(); });
  connect(controls_.browse_output_button, &QPushButton::clicked, this,
          [this] { BrowseOutputFolder(); });
}

void MainWindow::ClearList() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton7_Click")));
  // The busy check runs under the same report line, and when the window is busy the list is left
  // as it is.
  if (procedure.Test(kOnlyLine, [&] { return pointer_.Shape() == PointerShape::Busy; })) return;
  procedure.Step(kOnlyLine, [&] { controls_.file_list->Clear(); });
}

}  // namespace brindlewick
