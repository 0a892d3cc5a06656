/*
 * Converts between the window's QString and a path by way of UTF-8 bytes in both directions.
 */
#include "filelist/path_text.h"

#include <QByteArray>
#include <string>

namespace brindlewick {

std::filesystem::path PathOfText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString TextOfPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  // The size is passed explicitly, so the conversion does not depend on a terminating null.
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}

}  // namespace brindlewick
