/*
 * With HOME pointed at an empty temporary folder, no desktop folder exists there, so the home
 * folder comes back; once Desktop is made inside it, that folder comes back instead.
 */
#include "app/desktop_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/testing/scoped_environment_variable.h"

namespace brindlewick {
namespace {

TEST(DesktopFolderTest, IsTheHomeFolderWhenTheDesktopFolderDoesNotExist) {
  QTemporaryDir fake_home;
  const ScopedEnvironmentVariable home("HOME", QFile::encodeName(fake_home.path()));

  EXPECT_EQ(GetDesktopFolder(), fake_home.path() + QStringLiteral("/"));
  ASSERT_TRUE(QDir(fake_home.path()).mkdir(QStringLiteral("Desktop")));
  EXPECT_EQ(GetDesktopFolder(), fake_home.path() + QStringLiteral("/Desktop/"));
}

}  // namespace
}  // namespace brindlewick
