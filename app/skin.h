#ifndef BRINDLEWICK_APP_SKIN_H_
#define BRINDLEWICK_APP_SKIN_H_

#include <QColor>
#include <QString>
#include <QWidget>

namespace brindlewick {

// Fills widget's background with colour.
void SetBackground(QWidget& widget, const QColor& colour);

// When the skin file x/o.cjs is a file in program_folder: gives window, and
// every frame, label, option button and check box in it, the button-face
// colour. Otherwise changes nothing.
void ApplySkin(QWidget& window, const QString& program_folder);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_SKIN_H_
