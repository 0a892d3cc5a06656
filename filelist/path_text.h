#ifndef BRINDLEWICK_FILELIST_PATH_TEXT_H_
#define BRINDLEWICK_FILELIST_PATH_TEXT_H_

#include <QString>
#include <filesystem>

namespace brindlewick {

// A path as the window shows it, and back, on every platform: file names
// are taken as UTF-8 where the system names files in bytes.
std::filesystem::path PathOfText(const QString& text);
QString TextOfPath(const std::filesystem::path& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_PATH_TEXT_H_
