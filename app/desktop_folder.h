#ifndef BRINDLEWICK_APP_DESKTOP_FOLDER_H_
#define BRINDLEWICK_APP_DESKTOP_FOLDER_H_

#include <QString>

namespace brindlewick {

// The user's desktop folder followed by the path separator; the home
// folder when the desktop folder does not exist. Throws
// std::runtime_error when the system names no desktop folder.
QString GetDesktopFolder();

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_DESKTOP_FOLDER_H_
