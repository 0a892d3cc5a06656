/*
 * Repaints a window in the button-face colour of its own palette, along with its radio buttons,
 * check boxes, group boxes and labels, but only when x/o.cjs exists as a file in the program
 * folder.
 */
#include "app/skin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace brindlewick {

void SetBackground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), colour);
  widget.setPalette(palette);
  // Without autoFillBackground, the palette's background colour is not painted.
  widget.setAutoFillBackground(true);
}

void ApplySkin(QWidget& window, const QString& program_folder) {
  if (!QFileInfo(program_folder + QStringLiteral("/x/o.cjs")).isFile()) return;
  const QColor button_face = window.palette().color(QPalette::Button);
  SetBackground(window, button_face);
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) ||
        qobject_cast<QGroupBox*>(control) || qobject_cast<QLabel*>(control)) {
      SetBackground(*control, button_face);
    }
  }
}

}  // namespace brindlewick
