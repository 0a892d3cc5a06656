#ifndef BRINDLEWICK_FILELIST_TESTING_LISTED_PATHS_H_
#define BRINDLEWICK_FILELIST_TESTING_LISTED_PATHS_H_

#include <QStringList>

#include "filelist/file_list.h"

namespace brindlewick {

// The paths of the list, in the list's order.
inline QStringList ListedPaths(const FileList& list) {
  QStringList paths;
  for (int i = 1; i <= list.Count(); ++i) paths.append(list.PathAt(i));
  return paths;
}

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_TESTING_LISTED_PATHS_H_
