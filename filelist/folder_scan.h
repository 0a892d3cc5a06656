#ifndef BRINDLEWICK_FILELIST_FOLDER_SCAN_H_
#define BRINDLEWICK_FILELIST_FOLDER_SCAN_H_

#include <filesystem>
#include <string>

#include "filelist/folder_system.h"

namespace brindlewick {

// What a folder scan tells its caller as it goes.
class FolderScanListener {
 public:
  virtual ~FolderScanListener() = default;
  // The folder is about to be looked at: once per folder, before its
  // files. A window handles its pending events here to stay responsive.
  virtual void LookingAt(const std::filesystem::path& folder) = 0;
  // A file that passed every filter, in scan order.
  virtual void FileFound(const std::filesystem::path& file) = 0;
  // The folder's names could not be read (or could be read only in part):
  // none of its files is taken, and neither is any sub-folder not read.
  virtual void FolderNotListed(const std::filesystem::path& folder, const std::string& reason) = 0;
  // A folder lists the name, and the file would be taken, but it cannot be
  // reached for a reason other than that nothing is there (a link leading
  // nowhere is no file and is left out silently).
  virtual void FileNotReached(const std::filesystem::path& file, const std::string& reason) = 0;
};

// The search pattern of an extension as a user typed it: "*." followed by
// the extension unchanged ("txt" gives "*.txt", "*" gives "*.*", ".txt"
// gives "*..txt").
std::filesystem::path ExtensionPattern(const std::filesystem::path& extension);

// The pattern a dropped folder is scanned with: every file.
inline constexpr char kEveryFilePattern[] = "*.*";

// Scans a folder tree, level by level, and reports the files to add:
// first those of the folder, then those of its sub-folders, then those one
// level deeper, and so on; the sub-folders of a level grouped by parent in
// the parents' order, and the files and sub-folders of each folder in its
// listing order (see OpenFolder). Every path is the folder, its separator
// and the names below it, with doubled separators made single
// (CollapseBackslashes), so the file-system root gives "/name".
//
// A file is taken when its name matches the pattern (WildcardPattern),
// does not start with "~", CanOpenFile takes it, and its attributes are
// not exactly hidden and archive (34). A sub-folder is entered when it is
// a folder itself (links to folders are not followed), its name has no
// invalid character (HasInvalidChars) and its attributes are neither 22
// (directory, hidden, system) nor 1046 (the same and reparse point), or it
// is the root of its drive; a sub-folder not entered gives nothing from
// its whole tree. The folder itself is scanned whatever its attributes,
// but when they are 22 or 1046 (and it is no drive root) only its own
// files are taken. Where the platform has a path length limit
// (FolderSystem::PathLengthLimit), a folder path that reaches it is not
// entered further and a sub-folder name that reaches it is skipped.
//
// The cost grows with the number of folders and names, not with depth.
void ScanFolderTree(const std::filesystem::path& folder, const std::filesystem::path& pattern,
                    FolderScanListener& listener, FolderSystem& folders = DefaultFolderSystem());

// What "add all files of a folder" takes: the tree scanned with the
// extension's pattern.
void ScanFolderForExtension(const std::filesystem::path& folder,
                            const std::filesystem::path& extension, FolderScanListener& listener,
                            FolderSystem& folders = DefaultFolderSystem());

// What a folder dropped on the list takes: the tree scanned for every file.
void ScanDroppedFolder(const std::filesystem::path& folder, FolderScanListener& listener,
                       FolderSystem& folders = DefaultFolderSystem());

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FOLDER_SCAN_H_
