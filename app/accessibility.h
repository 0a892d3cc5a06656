#ifndef BRINDLEWICK_APP_ACCESSIBILITY_H_
#define BRINDLEWICK_APP_ACCESSIBILITY_H_

#include <QString>

#include "app/main_window_controls.h"

namespace brindlewick {

// Gives the controls of the main window what a screen reader says of them,
// beside the captions on the screen, which stay as they are: each control
// a name of its own in the user's words, the option buttons whose captions
// repeat a description that tells them apart, and each label its box. The
// list's description says how many files it holds, and how to remove and
// move one, and follows its count.
void NameControlsForScreenReaders(const MainWindowControls& controls);

// What the list's description says when it holds count files.
QString FileListDescription(int count);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_ACCESSIBILITY_H_
