#include "app/main_window.h"

#include <QAccessibleWidget>
#include <utility>

#include "app/application_title.h"
#include "app/yield.h"
#include "samples/sample_files.h"

namespace brindlewick {
namespace {

constexpr char kNoFolderViewer[] =
    "No program to show folders was found, so the folder %1 could not be opened.";

// Screen readers are told that the main window is an application's window
// (a frame), rather than a plain area inside one.
QAccessibleInterface* AccessibleMainWindow(const QString& /*class_name*/, QObject* object) {
  auto* window = dynamic_cast<MainWindow*>(object);
  return window == nullptr ? nullptr : new QAccessibleWidget(window, QAccessible::Window);
}

}  // namespace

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
  static const bool window_role_known = (QAccessible::installFactory(AccessibleMainWindow), true);
  Q_UNUSED(window_role_known);
  prompts_.before_box = [this] {
    if (paced_progress_) paced_progress_->PaintNow();
  };
  prompts_.after_boxes = [this] {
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
  for (QLineEdit* text : controls_.texts) {
    pointer_.ArrowOver(*text);
    pointer_.AddFollower(*text);
  }
}

void MainWindow::ConnectButtons() {
  connect(controls_.start_button, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
  connect(controls_.clear_list_button, &QPushButton::clicked, this,
          [this] { PushButton7_Click(); });
  connect(controls_.load_samples_button, &QPushButton::clicked, this,
          [this] { PushButton3_Click(); });
  connect(controls_.add_files_button, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
  connect(controls_.add_folder_button, &QPushButton::clicked, this,
          [this] { PushButton1_Click(); });
  connect(controls_.browse_output_button, &QPushButton::clicked, this,
          [this] { PushButton5_Click(); });
}

void MainWindow::PushButton3_Click() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton3_Click")));
  constexpr int kOnlyLine = 100;  // the line users see in this handler's reports
  bool loaded = false;
  procedure.Step(kOnlyLine, [&] {
    LoadSampleFiles(*controls_.file_list, settings_, Yield);
    loaded = true;
  });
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

void MainWindow::PushButton7_Click() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton7_Click")));
  constexpr int kOnlyLine = 100;
  if (procedure.Test(kOnlyLine, [&] { return pointer_.Shape() == PointerShape::Busy; })) return;
  procedure.Step(kOnlyLine, [&] { controls_.file_list->Clear(); });
}

}  // namespace brindlewick
