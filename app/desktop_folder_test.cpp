#include "app/desktop_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <QFile>

namespace brindlewick {
namespace {

TEST(DesktopFolderTest, IsTheHomeFolderWhenTheDesktopFolderDoesNotExist) {
  const QByteArray home = qgetenv("HOME");
  QTemporaryDir fake_home;
  qputenv("HOME", QFile::encodeName(fake_home.path()));

  EXPECT_EQ(GetDesktopFolder(), fake_home.path() + QStringLiteral("/"));
  ASSERT_TRUE(QDir(fake_home.path()).mkdir(QStringLiteral("Desktop")));
  EXPECT_EQ(GetDesktopFolder(), fake_home.path() + QStringLiteral("/Desktop/"));

  qputenv("HOME", home);
}

}  // namespace
}  // namespace brindlewick
