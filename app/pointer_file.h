#ifndef BRINDLEWICK_APP_POINTER_FILE_H_
#define BRINDLEWICK_APP_POINTER_FILE_H_

#include <QCursor>
#include <QString>

namespace brindlewick {

// The pointer held in a Windows .cur file, with the hot spot the file
// names. Throws std::runtime_error when the file cannot be read or holds
// no pointer image.
QCursor LoadPointerFile(const QString& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_POINTER_FILE_H_
