#include "app/options_panel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cstddef>
#include <tuple>
#include <vector>

#include "app/application_title.h"
#include "app/error_report.h"
#include "app/locale_number.h"
#include "batch/request_check.h"
#include "settings/settings_keys.h"

namespace brindlewick {
namespace {

constexpr char kNotNumeric[] = "Must be a numeric entry.";

// The lines of the error reports of choosing an operation; users see these
// numbers.
enum ChooseOperationLine : int {
  kStoreOption = 100,
  kOpenFields = 102,
  kFocusText = 104,
};

// The line of the error report of storing a text box; users see it.
enum StoreFieldLine : int {
  kStoreText = 100,
};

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

// The operation of the controls at index (from 0) of the window's modes.
LineEditMode ModeAt(std::ptrdiff_t index) { return static_cast<LineEditMode>(index + 1); }

}  // namespace

OptionsPanel::OptionsPanel(const MainWindowControls& controls, SettingsStore& settings,
                           TrackedPrompts& prompts)
    : controls_(controls), settings_(settings), prompts_(prompts) {
  for (const ModeFields& mode : controls_.modes) {
    const LineEditMode chosen = ModeAt(&mode - controls_.modes.data());
    connect(mode.choice, &QRadioButton::clicked, this, [this, chosen] { ChooseOperation(chosen); });
    mode.choice->installEventFilter(this);
  }
  // Text1 to Text8 are stored under their objectNames, Text9 as the
  // output folder.
  const std::vector<QLineEdit*> boxes = controls_.TextBoxes();
  for (std::size_t n = 1; n <= boxes.size(); ++n) {
    const QLineEdit* box = boxes[n - 1];
    connect(box, &QLineEdit::textChanged, this,
            [this, box, key = TextBoxKey(static_cast<int>(n))] { StoreField(*box, key); });
  }
  controls_.position_box()->installEventFilter(this);
}

void OptionsPanel::ChooseOperation(LineEditMode mode) {
  const ModeFields& chosen = controls_.Mode(mode);
  GuardedProcedure procedure(
      prompts_, MainWindowLocation(chosen.choice->objectName() + QStringLiteral("_Click")));
  procedure.Step(kStoreOption, [&] {
    settings_.WriteSetting(QLatin1String(kOptionKey), QString::number(static_cast<int>(mode)));
  });
  procedure.Step(kOpenFields, [&] {
    ChooseOption(controls_.modes, mode);
    for (const ModeFields& fields : controls_.modes) {
      fields.text->setEnabled(&fields == &chosen);
      if (fields.argument != nullptr) fields.argument->setEnabled(&fields == &chosen);
    }
  });
  procedure.Step(kFocusText, [&] {
    if (chosen.text->isEnabled() && chosen.text->isVisible()) {
      chosen.text->setFocus(Qt::OtherFocusReason);
    }
  });
}

std::optional<RequestFields> OptionsPanel::ChosenFields() const {
  for (const ModeFields& fields : controls_.modes) {
    if (!fields.choice->isChecked()) continue;
    const LineEditMode mode = ModeAt(&fields - controls_.modes.data());
    RequestFields chosen{mode, fields.text->text().toStdU16String(), {}, {}};
    if (mode == LineEditMode::AtPosition)
      chosen.position = fields.argument->text().toStdU16String();
    if (mode == LineEditMode::AfterCharacters || mode == LineEditMode::BeforeCharacters) {
      chosen.characters = fields.argument->text().toStdU16String();
    }
    return chosen;
  }
  return std::nullopt;
}

void OptionsPanel::FocusField(LineEditMode mode, RequestField field) const {
  const ModeFields& fields = controls_.Mode(mode);
  if (field == RequestField::Text) fields.text->setFocus();
  if (field == RequestField::Position || field == RequestField::Characters) {
    fields.argument->setFocus();
  }
}

void OptionsPanel::StoreField(const QLineEdit& box, const QString& key) {
  GuardedProcedure procedure(prompts_,
                             MainWindowLocation(box.objectName() + QStringLiteral("_Change")));
  procedure.Step(kStoreText, [&] { settings_.WriteSetting(key, box.text()); });
}

void OptionsPanel::CheckPosition() {
  if (prompts_.BoxOpen()) return;
  QLineEdit* position = controls_.position_box();
  if (LocaleNumberReader(position->locale())(position->text().toStdU16String())) return;
  prompts_.ShowMessage(ApplicationTitle(), QLatin1String(kNotNumeric), MessageIcon::None);
  position->setFocus(Qt::OtherFocusReason);
}

bool OptionsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    constexpr std::ptrdiff_t kModes = std::tuple_size_v<decltype(controls_.modes)>;
    for (std::ptrdiff_t i = 0; i < kModes; ++i) {
      if (watched != controls_.modes[i].choice) continue;
      const int step = ArrowStep(static_cast<QKeyEvent&>(*event));
      if (step == 0) return false;
      ChooseOperation(ModeAt((i + step + kModes) % kModes));
      return true;
    }
  }
  if (watched == controls_.position_box() && event->type() == QEvent::FocusOut &&
      MovesFocusWithinWindow(static_cast<QFocusEvent&>(*event))) {
    // Checked once the focus has settled on its new control, so that the
    // message and the return of the focus do not cut into the move.
    QMetaObject::invokeMethod(
        this, [this] { CheckPosition(); }, Qt::QueuedConnection);
  }
  return false;
}

}  // namespace brindlewick
