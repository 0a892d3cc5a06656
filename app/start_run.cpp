#include <QCloseEvent>
#include <QDir>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/application_title.h"
#include "app/locale_number.h"
#include "app/main_window.h"
#include "app/off_thread_edits.h"
#include "app/paced_repaint.h"
#include "app/yield.h"
#include "batch/output_name.h"
#include "engine/text_file.h"
#include "filelist/path_text.h"

namespace brindlewick {
namespace {

// The lines of the run's error reports, which name it "PushButton2_Click"
// after the "Start Appending Text" button; users see these numbers.
enum RunLine : int {
  kYieldBeforeFile = 172,
  kShowBusy = 174,
  kShowProgressValue = 176,
  kTakePath = 178,
  kShowProgressText = 180,
  kYieldBeforeEdit = 182,
  kFormOutputFolder = 200,
  kEditEndOfLine = 204,  // then every 4 lines the next operation, to 220
  kSayDone = 224,
  kShowDefaultPointer = 226,
  kResetProgressValue = 228,
  kResetProgressText = 230,
};

constexpr char kDone[] = "Done.";
constexpr char kStopQuestion[] = "Stop after the current file?";

// From this size on, the bar moves within a file as it is read: it takes
// some 15 ms here, longer than a frame. Smaller files show the value of
// their turn alone.
constexpr std::uint64_t kMovesWithinFrom = 4 << 20;

// The progress bar's value for files done of listed, 0 to 100.
int ProgressValue(double done, int listed) {
  return static_cast<int>(std::lround(done / listed * 100));
}

// The output folder as typed, without the separators it may end in: one
// is put before each output's name, and a doubled one would show in the
// messages that name an output.
std::filesystem::path OutputFolderOfText(QString text) {
  while (text.endsWith(QLatin1Char('/')) || text.endsWith(QDir::separator())) text.chop(1);
  return PathOfText(text);
}

}  // namespace

void MainWindow::StartRun() {
  if (running_) return;
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton2_Click")));
  const std::optional<RequestFields> fields = options_.ChosenFields();
  // With no operation chosen no field is checked; nothing is written then.
  const RequestFields checked = fields.value_or(RequestFields{.text = u" "});
  const std::optional<RequestProblem> problem = CheckRequest(
      checked, static_cast<std::size_t>(controls_.file_list->Count()),
      IsFolder(PathOfText(controls_.output_folder_box->text())), LocaleNumberReader(locale()));
  if (problem) {
    prompts_.ShowMessage(ApplicationTitle(), QLatin1String(problem->message), MessageIcon::None);
    options_.FocusField(checked.mode, problem->field);
    return;
  }
  running_ = true;
  stop_requested_ = false;
  stop_shortcut_->setEnabled(true);
  RunFiles(procedure, controls_.file_list->Count());
  stop_shortcut_->setEnabled(false);
  running_ = false;
  if (close_after_run_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool MainWindow::AskToStop() {
  if (!stop_requested_ && prompts_.AskYesNo(ApplicationTitle(), QLatin1String(kStopQuestion))) {
    stop_requested_ = true;
  }
  return stop_requested_;
}

void MainWindow::RunFiles(GuardedProcedure& procedure, int n) {
  FileList& list = *controls_.file_list;
  std::vector<std::filesystem::path> listed;
  for (int i = 1; i <= n; ++i) listed.push_back(PathOfText(list.PathAt(i)));
  OffThreadEdits edits(listed, *environment_.files);
  const NumberReader read_number = LocaleNumberReader(locale());
  paced_progress_.emplace(*controls_.progress_bar);
  editing_files_ = true;
  procedure.OfferStop([this] { stop_requested_ = true; });

  int done = 0;
  for (int i = 1; i <= n; ++i) {
    procedure.Step(kYieldBeforeFile, Yield);
    if (stop_requested_) break;
    done = i;
    procedure.Step(kShowBusy, [&] { pointer_.SetShape(PointerShape::Busy); });
    paced_progress_->BeforeChange();
    int listed_now = 0;  // the share of each file is 1 / this
    procedure.Step(kShowProgressValue, [&] {
      listed_now = list.Count();
      // The list can be emptied during a run: its events are handled at
      // every yield, and a folder scan started then leaves the pointer
      // normal, so that Clear List and removing files work again. The user
      // then sees this report at this line, with the offer to stop, and
      // the steps that follow for this file report failures of their own,
      // since its path is no longer listed.
      if (listed_now == 0) throw std::domain_error("Division by zero");
      controls_.progress_bar->setValue(ProgressValue(i, listed_now));
    });
    QString source;
    procedure.Step(kTakePath, [&] { source = list.PathAt(i); });
    procedure.Step(kShowProgressText, [&] {
      controls_.progress_bar->ShowText(QStringLiteral("Processing: ") +
                                       TextOfPath(FileNameOfPath(PathOfText(source))));
    });
    procedure.Step(kYieldBeforeEdit, Yield);
    std::filesystem::path output_folder;
    procedure.Step(kFormOutputFolder, [&] {
      output_folder = OutputFolderOfText(controls_.output_folder_box->text());
    });
    const std::optional<RequestFields> fields = options_.ChosenFields();
    if (!fields) continue;
    procedure.Step(kEditEndOfLine + 4 * (static_cast<int>(fields->mode) - 1), [&] {
      // A large file moves the bar through its share as it is read, and
      // leaves it where the file put it.
      const int file_value = controls_.progress_bar->value();
      const FileOutcome outcome =
          edits.Process(PathOfText(source), output_folder, *fields, read_number,
                        [&](std::uint64_t bytes_read, std::uint64_t size) {
                          if (size < kMovesWithinFrom || listed_now == 0) return;
                          paced_progress_->BeforeChange();
                          controls_.progress_bar->setValue(
                              ProgressValue(i - 1 + double(bytes_read) / double(size), listed_now));
                        });
      controls_.progress_bar->setValue(file_value);
      if (outcome.failure) throw std::runtime_error(source.toStdString() + ": " + *outcome.failure);
    });
  }
  procedure.OfferStop({});
  editing_files_ = false;
  paced_progress_.reset();  // the bar shows the last file while "Done." does
  procedure.Step(kSayDone, [&] {
    const QString said = stop_requested_
                             ? QStringLiteral("Stopped after %1 of %2 files.").arg(done).arg(n)
                             : QLatin1String(kDone);
    prompts_.ShowMessage(ApplicationTitle(), said, MessageIcon::None);
  });
  procedure.Step(kShowDefaultPointer, [&] { pointer_.SetShape(PointerShape::Default); });
  procedure.Step(kResetProgressValue, [&] { controls_.progress_bar->setValue(0); });
  procedure.Step(kResetProgressText,
                 [&] { controls_.progress_bar->ShowText(QStringLiteral("Progress Bar")); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!running_ || close_after_run_) {
    prompts_.CloseOpenBox();
    event->accept();
    return;
  }
  event->ignore();
  if (!editing_files_) {  // the run is saying how it ended
    close_after_run_ = true;
    prompts_.CloseOpenBox();
  } else if (prompts_.BoxOpen()) {
    ask_to_stop_after_box_ = true;
    prompts_.CloseOpenBox();
  } else if (AskToStop()) {
    close_after_run_ = true;
  }
}

}  // namespace brindlewick
