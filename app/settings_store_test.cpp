/*
 * Tests SettingsStore through the MainWindowTest fixture's store: defaults apply only to absent
 * keys, any text comes back unchanged, and a failed write throws and stores nothing.
 */
#include "app/settings_store.h"

#include <gtest/gtest.h>

#include "app/main_window_fixture.h"

namespace brindlewick {
namespace {

using SettingsStoreTest = MainWindowTest;

TEST_F(SettingsStoreTest, GivesTheDefaultOnlyForAnAbsentKey) {
  EXPECT_EQ(settings_.ReadSetting(QStringLiteral("Option"), QStringLiteral("1")),
            QStringLiteral("1"));
  // An empty value still makes the key present, so the default "txt" must not come back.
  Store("Extension", QString());
  EXPECT_EQ(settings_.ReadSetting(QStringLiteral("Extension"), QStringLiteral("txt")), QString());
  // The write also creates the fixture's INI file at Tarvenic/Brindlewick.ini in its settings
  // folder.
  EXPECT_TRUE(QFile::exists(settings_folder_.filePath(QStringLiteral("Tarvenic/Brindlewick.ini"))));
}

TEST_F(SettingsStoreTest, GivesBackExactlyWhatWasWritten) {
  // The values have edge spaces, separators, quotes, backslashes, a leading @ or #, non-ASCII
  // letters, a trailing backslash, and text that looks like a bool or a number.
  const QString values[] = {
      QStringLiteral("  padded  "),
      QStringLiteral("a;b,c=d"),
      QStringLiteral("\"quoted\" \\ back"),
      QStringLiteral("@Variant(x)"),
      QStringLiteral("#not a comment"),
      QStringLiteral("Ω ✓ Ελληνικά"),
      QStringLiteral("C:\\Users\\ada\\Desktop\\"),
      QStringLiteral("true"),
      QStringLiteral("007"),
  };
  for (const QString& value : values) {
    Store("Output Folder", value);
    EXPECT_EQ(Stored("Output Folder"), value);
  }
}

TEST_F(SettingsStoreTest, AFailedWriteThrowsAndKeepsNothing) {
  MakeStoreUnwritable();
  try {
    Store("Text1", QStringLiteral("lost"));
    FAIL() << "the write did not fail";
  } catch (const SettingsWriteError& failure) {
    EXPECT_TRUE(QString::fromUtf8(failure.what())
                    .startsWith(QStringLiteral("The setting \"Text1\" could not be saved in ")));
  }
  EXPECT_EQ(Stored("Text1"), QLatin1String(kAbsent));
}

}  // namespace
}  // namespace brindlewick
