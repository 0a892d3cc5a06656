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

// The lines of "Start Appending Text" that its error reports name; users
// see these numbers.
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

std::optional<RequestFields> MainWindow::ChosenFields() const {
  for (int n = 1; n <= 5; ++n) {
    if (!controls_.options[n - 1]->isChecked()) continue;
    const auto text_of = [&](int box) { return controls_.texts[box - 1]->text().toStdU16String(); };
    const std::array<int, 2> boxes = FieldsOfOption(n);
    const auto mode = static_cast<LineEditMode>(n);
    RequestFields fields{mode, text_of(boxes[0]), {}, {}};
    if (mode == LineEditMode::AtPosition) fields.position = text_of(boxes[1]);
    if (mode == LineEditMode::AfterCharacters || mode == LineEditMode::BeforeCharacters) {
      fields.characters = text_of(boxes[1]);
    }
    return fields;
  }
  return std::nullopt;
}

void MainWindow::PushButton2_Click() {
  if (running_) return;
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("PushButton2_Click")));
  const std::optional<RequestFields> fields = ChosenFields();
  // With no operation chosen no field is checked; nothing is written then.
  const RequestFields checked = fields.value_or(RequestFields{.text = u" "});
  const std::optional<RequestProblem> problem = CheckRequest(
      checked, static_cast<std::size_t>(controls_.file_list->Count()),
      IsFolder(PathOfText(controls_.output_folder_box()->text())), LocaleNumberReader(locale()));
  if (problem) {
    prompts_.ShowMessage(ApplicationTitle(), QLatin1String(problem->message), MessageIcon::None);
    const std::array<int, 2> boxes = FieldsOfOption(static_cast<int>(checked.mode));
    if (problem->field == RequestField::Text) controls_.texts[boxes[0] - 1]->setFocus();
    if (problem->field == RequestField::Position || problem->field == RequestField::Characters) {
      controls_.texts[boxes[1] - 1]->setFocus();
    }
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
      if (listed_now == 0) throw std::domain_error("Division by zero");
      controls_.progress_bar->setValue(ProgressValue(i, listed_now));
    });
    QString source;
    procedure.Step(kTakePath, [&] { source = list.PathAt(i); });
    procedure.Step(kShowProgressText, [&] {
      QString name = TextOfPath(FileNameOfPath(PathOfText(source)));
      // The bar reads "%" as the start of a placeholder.
      controls_.progress_bar->setFormat(QStringLiteral("Processing: ") +
                                        name.replace(QLatin1Char('%'), QStringLiteral("%%")));
    });
    procedure.Step(kYieldBeforeEdit, Yield);
    std::filesystem::path output_folder;
    procedure.Step(kFormOutputFolder, [&] {
      output_folder = OutputFolderOfText(controls_.output_folder_box()->text());
    });
    const std::optional<RequestFields> fields = ChosenFields();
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
                 [&] { controls_.progress_bar->setFormat(QStringLiteral("Progress Bar")); });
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
