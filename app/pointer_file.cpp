/*
 * Reads a .cur file whole and checks its header by hand. It then lets Qt's ICO reader decode the
 * image and takes the hot spot from the bytes of the first directory entry. Every failure leaves
 * through Fail as a std::runtime_error that names the path.
 */
#include "app/pointer_file.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <stdexcept>

namespace brindlewick {
namespace {

constexpr qsizetype kHeaderSize = 6;
// 22 bytes: the six header bytes plus one 16-byte entry, the least a file must hold before the
// first entry's hot spot can be read.
constexpr qsizetype kFirstEntryEnd = kHeaderSize + 16;
constexpr quint16 kPointerResource = 2;

// The low byte comes first: bytes 0x08 0x00 read as 8.
quint16 LittleEndian16(const QByteArray& bytes, qsizetype offset) {
  return static_cast<quint16>(static_cast<quint8>(bytes[offset]) |
                              static_cast<quint8>(bytes[offset + 1]) << 8);
}

[[noreturn]] void Fail(const QString& path, const char* reason) {
  throw std::runtime_error(
      QStringLiteral("The pointer file %1 %2.").arg(path, QLatin1String(reason)).toStdString());
}

}  // namespace

QCursor LoadPointerFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail(path, "cannot be read");
  const QByteArray bytes = file.readAll();
  // The header: reserved 0, resource type, image count; then one 16-byte
  // entry per image, whose bytes 4 to 7 are the hot spot's x and y.
  if (bytes.size() < kFirstEntryEnd || LittleEndian16(bytes, 0) != 0 ||
      LittleEndian16(bytes, 2) != kPointerResource || LittleEndian16(bytes, 4) == 0) {
    Fail(path, "is not a pointer file");
  }
  const QImage image = QImage::fromData(bytes, "ICO");
  if (image.isNull()) Fail(path, "holds no readable pointer image");
  // The hot spot always comes from the first entry.
  const int hot_x = LittleEndian16(bytes, kHeaderSize + 4);
  const int hot_y = LittleEndian16(bytes, kHeaderSize + 6);
  return QCursor(QPixmap::fromImage(image), hot_x, hot_y);
}

}  // namespace brindlewick
