#ifndef BRINDLEWICK_APP_FOLDER_BROWSER_H_
#define BRINDLEWICK_APP_FOLDER_BROWSER_H_

#include <QString>

#include "app/prompts.h"

namespace brindlewick {

// The title of the window's folder dialogs.
inline constexpr char kSelectFolder[] = "Please select folder:";

// Lets the user choose a folder, starting at start_folder (the dialog's own
// start when that is empty or no folder). Returns the folder with the
// platform's separators: a root folder ("/", "C:\") with its final
// separator, any other without one; the empty text when the user cancels.
QString BrowseForFolder(Prompts& prompts, const QString& title, const QString& start_folder);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_FOLDER_BROWSER_H_
