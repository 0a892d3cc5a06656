/*
 * Sets the main window up as it opens: title, icon, skin, an optional hand pointer, the sample
 * list, the file list's header and column, the stored option and the nine text boxes. Each step
 * runs guarded under a fixed line number, so a failure is reported and loading goes on.
 */
#include <QFile>
#include <QHeaderView>
#include <cmath>
#include <optional>
#include <stdexcept>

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

// The number that the text of "Option" reads as. Throws when it reads as
// no number at all, or as one beyond the range of a double.
double StoredOptionNumber(const SettingsStore& settings) {
  const QString stored =
      settings.ReadSetting(QLatin1String(kOptionKey), QLatin1String(kOptionDefault));
  const std::optional<double> number = ParseNumber(stored.toStdU16String());
  // isfinite also rejects infinities and NaN, so only a finite number is ever compared with the
  // option numbers.
  if (!number || !std::isfinite(*number)) {
    throw std::invalid_argument(
        QStringLiteral("Type mismatch: the stored operation \"%1\" is not a number.")
            .arg(stored)
            .toStdString());
  }
  return *number;
}

}  // namespace

void MainWindow::Form_Load() {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("Form_Load")));
  const QString hand_pointer = environment_.program_folder + QStringLiteral("/HAND-M.CUR");
  const auto snapshot_is_empty = [&] {
    return settings_.ReadSetting(QLatin1String(kSnapshotKey), QString()).isEmpty();
  };

  procedure.Step(102, [&] { setWindowTitle(QLatin1String(kProductName)); });
  procedure.Step(102, [&] { setWindowIcon(QIcon(QStringLiteral(":/brindlewick.png"))); });
  procedure.Step(102, [] { SetApplicationTitle(); });
  procedure.Step(104, [&] { ApplySkin(*this, environment_.program_folder); });
  // A failing check counts as true, so loading the pointer is still tried, and any failure there
  // is reported at 108.
  if (procedure.Test(106,
                     [&] { return FileExists(QFile::encodeName(hand_pointer).toStdString()); })) {
    procedure.Step(108, [&] { pointer_.SetCustomImage(LoadPointerFile(hand_pointer)); });
  }
  // Asked twice: when the first recording finds no sample files, the
  // folder is looked at once more.
  if (procedure.Test(110, snapshot_is_empty)) procedure.Step(110, environment_.record_sample_list);
  if (procedure.Test(126, snapshot_is_empty)) procedure.Step(126, environment_.record_sample_list);
  procedure.Step(128, [&] {
    controls_.file_list->setHeaderData(0, Qt::Horizontal, QStringLiteral("Text File(s)"));
  });
  procedure.Step(
      130, [&] { controls_.layout->SetColumnWidth(*controls_.file_list_view->header(), 0, 7000); });
  RestoreOption(procedure);
  for (int n = 1; n <= 8; ++n) {
    procedure.Step(150 + 2 * n, [&] {
      controls_.texts[n - 1]->setText(settings_.ReadSetting(TextBoxKey(n), QString()));
    });
  }
  procedure.Step(168, [&] {
    // A failure to find the desktop folder is reported at 168 and leaves the ninth box as it was.
    const QString desktop = environment_.desktop_folder();
    controls_.texts[8]->setText(settings_.ReadSetting(TextBoxKey(9), desktop));
  });
}

void MainWindow::RestoreOption(GuardedProcedure& procedure) {
  for (int k = 1; k <= 5; ++k) {
    const int line = 132 + 4 * (k - 1);
    if (procedure.Test(line, [&] { return StoredOptionNumber(settings_) == k; })) {
      procedure.Step(line + 2, [&] { options_.Option_Click(k); });
      return;
    }
  }
}

}  // namespace brindlewick
