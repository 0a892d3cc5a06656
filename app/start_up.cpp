#include <QFile>
#include <QHeaderView>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/application_title.h"
#include "app/error_report.h"
#include "app/main_window.h"
#include "app/pointer_file.h"
#include "app/skin.h"
#include "batch/request_check.h"
#include "engine/text_file.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

// The lines of the start-up's error reports, which name it "Form_Load";
// users see these numbers.
enum StartUpLine : int {
  kShowTitle = 102,  // the caption, the icon and the application title
  kApplySkin = 104,
  kFindHandPointer = 106,
  kLoadHandPointer = 108,
  kRecordSamples = 110,
  kRecordSamplesAgain = 126,
  kCaptionColumn = 128,
  kSizeColumn = 130,
  kTestOption1 = 132,    // then every 4 lines the next operation, to 148
  kChooseOption1 = 134,  // then every 4 lines the next operation, to 150
  kRestoreText1 = 152,   // then every 2 lines the next box, to Text9 at 168
};

// The number that the text of "Option" reads as. Throws when it reads as
// no number at all, or as one beyond the range of a double.
double StoredOptionNumber(const SettingsStore& settings) {
  const QString stored =
      settings.ReadSetting(QLatin1String(kOptionKey), QLatin1String(kOptionDefault));
  const std::optional<double> number = ParseNumber(stored.toStdU16String());
  if (!number || !std::isfinite(*number)) {
    throw std::invalid_argument(
        QStringLiteral("Type mismatch: the stored operation \"%1\" is not a number.")
            .arg(stored)
            .toStdString());
  }
  return *number;
}

}  // namespace

void MainWindow::StartUp() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("Form_Load")));
  const QString hand_pointer = environment_.program_folder + QStringLiteral("/HAND-M.CUR");
  const auto snapshot_is_empty = [&] {
    return settings_.ReadSetting(QLatin1String(kSnapshotKey), QString()).isEmpty();
  };

  procedure.Step(kShowTitle, [&] { setWindowTitle(QLatin1String(kProductName)); });
  procedure.Step(kShowTitle, [&] { setWindowIcon(QIcon(QStringLiteral(":/brindlewick.png"))); });
  procedure.Step(kShowTitle, [] { SetApplicationTitle(); });
  procedure.Step(kApplySkin, [&] { ApplySkin(*this, environment_.program_folder); });
  if (procedure.Test(kFindHandPointer,
                     [&] { return FileExists(QFile::encodeName(hand_pointer).toStdString()); })) {
    procedure.Step(kLoadHandPointer,
                   [&] { pointer_.SetCustomImage(LoadPointerFile(hand_pointer)); });
  }
  // Asked twice: when the first recording finds no sample files, the
  // folder is looked at once more.
  if (procedure.Test(kRecordSamples, snapshot_is_empty)) {
    procedure.Step(kRecordSamples, environment_.record_sample_list);
  }
  if (procedure.Test(kRecordSamplesAgain, snapshot_is_empty)) {
    procedure.Step(kRecordSamplesAgain, environment_.record_sample_list);
  }
  procedure.Step(kCaptionColumn, [&] {
    controls_.file_list->setHeaderData(0, Qt::Horizontal, QStringLiteral("Text File(s)"));
  });
  procedure.Step(kSizeColumn, [&] {
    controls_.layout->SetColumnWidth(*controls_.file_list_view->header(), 0, 7000);
  });
  RestoreOption(procedure);
  // Text1 to Text9 in this order; the output folder's default is the
  // desktop folder.
  const std::vector<QLineEdit*> boxes = controls_.TextBoxes();
  for (int n = 1; n <= static_cast<int>(boxes.size()); ++n) {
    QLineEdit* box = boxes[n - 1];
    procedure.Step(kRestoreText1 + 2 * (n - 1), [&] {
      const QString absent =
          box == controls_.output_folder_box ? environment_.desktop_folder() : QString();
      box->setText(settings_.ReadSetting(TextBoxKey(n), absent));
    });
  }
}

void MainWindow::RestoreOption(GuardedProcedure& procedure) {
  for (int k = 1; k <= 5; ++k) {
    if (procedure.Test(kTestOption1 + 4 * (k - 1),
                       [&] { return StoredOptionNumber(settings_) == k; })) {
      procedure.Step(kChooseOption1 + 4 * (k - 1),
                     [&] { options_.ChooseOperation(static_cast<LineEditMode>(k)); });
      return;
    }
  }
}

}  // namespace brindlewick
