#ifndef BRINDLEWICK_APP_PROGRAM_FOLDER_H_
#define BRINDLEWICK_APP_PROGRAM_FOLDER_H_

#include <QString>

namespace brindlewick {

// The program's folder: the folder that holds the program's own files, its
// sample files (Samples/), the pointers HAND-M.CUR and drag.ico and the
// optional skin x/o.cjs. It is executable_folder when Samples/ or
// HAND-M.CUR is there (the build tree, a Windows installation), else the
// installed data folder <prefix>/share/brindlewick that belongs to an
// executable in <prefix>/bin. The path is clean, without a final separator.
QString ProgramFolder(const QString& executable_folder);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PROGRAM_FOLDER_H_
