#ifndef BRINDLEWICK_APP_LIST_FILLER_H_
#define BRINDLEWICK_APP_LIST_FILLER_H_

#include <QStringList>
#include <functional>

#include "filelist/file_list.h"
#include "filelist/folder_scan.h"

namespace brindlewick {

// Appends the files a folder scan finds to the list, folder by folder, and
// lets the window handle its events before each folder. Folders and files
// that cannot be read are passed over without a word. Call Flush after the
// scan. list must outlive this object.
class ListFiller : public FolderScanListener {
 public:
  ListFiller(FileList& list, std::function<void()> yield);

  void LookingAt(const std::filesystem::path& folder) override;
  void FileFound(const std::filesystem::path& file) override;
  void FolderNotListed(const std::filesystem::path& folder, const std::string& reason) override;
  void FileNotReached(const std::filesystem::path& file, const std::string& reason) override;

  // Appends what is still waiting.
  void Flush();

 private:
  FileList& list_;
  std::function<void()> yield_;
  QStringList waiting_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_LIST_FILLER_H_
