// brindlewick-scan-tree FOLDER [EXTENSION]: prints, one per line, the files
// that dropping FOLDER on the list would add, or, given an extension, the
// files that adding all files of that extension in FOLDER would add.
// Folders that cannot be listed and files that cannot be reached go to
// standard error. scan_compare.sh times it against find.

#include <cstdio>
#include <iostream>
#include <string>

#include "filelist/folder_scan.h"

namespace brindlewick {
namespace {

class PrintingListener : public FolderScanListener {
 public:
  void LookingAt(const std::filesystem::path&) override {}
  void FileFound(const std::filesystem::path& file) override {
    std::fputs(file.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  void FolderNotListed(const std::filesystem::path& folder, const std::string& reason) override {
    std::cerr << folder.string() << ": " << reason << '\n';
  }
  void FileNotReached(const std::filesystem::path& file, const std::string& reason) override {
    std::cerr << file.string() << ": " << reason << '\n';
  }
};

}  // namespace
}  // namespace brindlewick

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: brindlewick-scan-tree FOLDER [EXTENSION]\n";
    return 2;
  }
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  brindlewick::PrintingListener listener;
  if (argc == 3) {
    brindlewick::ScanFolderForExtension(argv[1], argv[2], listener);
  } else {
    brindlewick::ScanDroppedFolder(argv[1], listener);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
