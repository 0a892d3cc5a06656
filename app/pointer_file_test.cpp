/*
 * Tests LoadPointerFile against the shipped HAND-M.CUR, and against files written into a temporary
 * folder that must each be refused.
 */
#include "app/pointer_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace brindlewick {
namespace {

const QString kShippedHand = QStringLiteral(BRINDLEWICK_RESOURCES "/HAND-M.CUR");

QByteArray ShippedHand() {
  QFile file(kShippedHand);
  // EXPECT rather than ASSERT, since ASSERT cannot return a value from a function that is not
  // void; a missing file then gives an empty array.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST(LoadPointerFile, ReadsTheImageAndTheHotSpot) {
  const QCursor hand = LoadPointerFile(kShippedHand);
  EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
  EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
  EXPECT_EQ(hand.hotSpot(), QPoint(8, 0));
}

TEST(LoadPointerFile, RefusesWhatIsNoPointer) {
  QByteArray icon = ShippedHand();
  // Byte 2 is the low byte of the resource type, so the file still passes the size and count
  // checks and fails only the type check.
  icon[2] = 1;  // an icon, not a pointer
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"text", QByteArray("This is no pointer file at all, just words.")},
      {"truncated", ShippedHand().left(60)},
      {"icon", icon},
  };
  const QTemporaryDir folder;
  for (const auto& c : cases) {
    const QString path = folder.filePath(QLatin1String(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    EXPECT_THROW(LoadPointerFile(path), std::runtime_error) << c.name;
  }
  // A path that was never written exercises the failure to open.
  EXPECT_THROW(LoadPointerFile(folder.filePath(QStringLiteral("missing.cur"))), std::runtime_error);
}

}  // namespace
}  // namespace brindlewick
