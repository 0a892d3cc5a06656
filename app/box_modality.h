#ifndef BRINDLEWICK_APP_BOX_MODALITY_H_
#define BRINDLEWICK_APP_BOX_MODALITY_H_

#include <QDialog>

namespace brindlewick {

// Shows box and returns once it is closed. Meanwhile the program's other
// windows take no input (no keys, clicks, wheel, shortcuts or drops) and
// hand the activation back to the box, as behind a modal box; but unlike
// behind Qt's own modal boxes, a request to close one of them still
// reaches it, so that the program can answer it while the box is open.
// Boxes that the box opens in turn are its own.
void ShowAsModal(QDialog& box);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_BOX_MODALITY_H_
