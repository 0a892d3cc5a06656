#include "app/options_panel.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "app/application_title.h"
#include "app/error_report.h"
#include "app/locale_number.h"
#include "batch/request_check.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

constexpr char kNotNumeric[] = "Must be a numeric entry.";

// A focus change inside the window, as opposed to the window losing the
// focus to another window or a menu.
bool MovesFocusWithinWindow(const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      return true;
    default:
      return false;
  }
}

// How far an arrow key moves through the option group: -1 to the one
// before, 1 to the one after, 0 for any other key.
int ArrowStep(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

OptionsPanel::OptionsPanel(const MainWindowControls& controls, SettingsStore& settings,
                           TrackedPrompts& prompts)
    : controls_(controls), settings_(settings), prompts_(prompts) {
  for (int n = 1; n <= 5; ++n) {
    connect(controls_.options[n - 1], &QRadioButton::clicked, this, [this, n] { Option_Click(n); });
    controls_.options[n - 1]->installEventFilter(this);
  }
  for (int n = 1; n <= 9; ++n) {
    connect(controls_.texts[n - 1], &QLineEdit::textChanged, this, [this, n] { Text_Change(n); });
  }
  controls_.texts[3]->installEventFilter(this);
}

void OptionsPanel::Option_Click(int n) {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("Option%1_Click").arg(n)));
  const std::array<int, 2> fields = FieldsOfOption(n);
  procedure.Step(100,
                 [&] { settings_.WriteSetting(QLatin1String(kOptionKey), QString::number(n)); });
  procedure.Step(102, [&] {
    ChooseOption(controls_.options, n);
    for (int box = 1; box <= 8; ++box) {
      controls_.texts[box - 1]->setEnabled(box == fields[0] || box == fields[1]);
    }
  });
  procedure.Step(104, [&] {
    QLineEdit* first = controls_.texts[fields[0] - 1];
    if (first->isEnabled() && first->isVisible()) first->setFocus(Qt::OtherFocusReason);
  });
}

void OptionsPanel::Text_Change(int n) {
  GuardedProcedure procedure(prompts_, MainWindowLocation(QStringLiteral("Text%1_Change").arg(n)));
  procedure.Step(100,
                 [&] { settings_.WriteSetting(TextBoxKey(n), controls_.texts[n - 1]->text()); });
}

void OptionsPanel::Text4_LostFocus() {
  if (prompts_.BoxOpen()) return;
  QLineEdit* position = controls_.texts[3];
  if (LocaleNumberReader(position->locale())(position->text().toStdU16String())) return;
  prompts_.ShowMessage(ApplicationTitle(), QLatin1String(kNotNumeric), MessageIcon::None);
  position->setFocus(Qt::OtherFocusReason);
}

bool OptionsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int n = 1; n <= 5; ++n) {
      if (watched != controls_.options[n - 1]) continue;
      const int step = ArrowStep(static_cast<QKeyEvent&>(*event));
      if (step == 0) return false;
      Option_Click((n - 1 + step + 5) % 5 + 1);
      return true;
    }
  }
  if (watched == controls_.texts[3] && event->type() == QEvent::FocusOut &&
      MovesFocusWithinWindow(static_cast<QFocusEvent&>(*event))) {
    // Checked once the focus has settled on its new control, so that the
    // message and the return of the focus do not cut into the move.
    QMetaObject::invokeMethod(
        this, [this] { Text4_LostFocus(); }, Qt::QueuedConnection);
  }
  return false;
}

}  // namespace brindlewick
