/*
 * Tests the settings store through a fixture that gives each test its own INI file in a temporary
 * folder. The tests check that the default is used only for an absent key, and that awkward
 * strings come back unchanged. They also check an unwritable store: its first write throws
 * SettingsWriteError naming the file and reason, later writes stay in memory, and a new store on
 * that file reads nothing.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "settings/testing/temporary_settings.h"

namespace brindlewick {
namespace {

using SettingsStoreTest = TemporarySettingsTest;

TEST_F(SettingsStoreTest, GivesTheDefaultOnlyForAnAbsentKey) {
  EXPECT_EQ(settings_.ReadSetting(QStringLiteral("Option"), QStringLiteral("1")),
            QStringLiteral("1"));
  // An empty value still makes the key present, so the default "txt" must not come back.
  Store("Extension", QString());
  EXPECT_EQ(settings_.ReadSetting(QStringLiteral("Extension"), QStringLiteral("txt")), QString());
  EXPECT_TRUE(QFile::exists(settings_folder_.filePath(QStringLiteral("Tarvenic/Brindlewick.ini"))));
}

TEST_F(SettingsStoreTest, GivesBackExactlyWhatWasWritten) {
  // Strings that INI syntax could read specially: padding, separators, quotes, backslashes, a
  // leading @ or #, non-ASCII text, and text that looks like a bool or number.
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

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsToldOnceAndKeepsTheValuesForItsLife) {
  const QString file = settings_folder_.filePath(QStringLiteral("Tarvenic/Brindlewick.ini"));
  const QString folder = settings_folder_.filePath(QStringLiteral("Tarvenic"));
  const struct {
    const char* name;
    std::function<void()> spoil;
    QString reason;
  } cases[] = {
      {"its folder is a file", [&] { MakeStoreUnwritable(); },
       folder + QStringLiteral(" is a file, not a folder")},
      {"its file is a folder",
       [&] {
         // The cases run in order; this one frees the path so that a folder can stand where the
         // INI file belongs.
         ASSERT_TRUE(QFile::remove(folder));  // the file of the case before
         ASSERT_TRUE(QDir().mkpath(file));
       },
       QStringLiteral("it is a folder")},
  };
  for (const auto& c : cases) {
    c.spoil();
    // The store is built after spoiling, so it meets the broken path from the start.
    SettingsStore store(QSettings::IniFormat, file);
    try {
      store.WriteSetting(QStringLiteral("Text1"), QStringLiteral("a"));
      ADD_FAILURE() << c.name << ": the write did not fail";
    } catch (const SettingsWriteError& failure) {
      EXPECT_EQ(QString::fromUtf8(failure.what()),
                QStringLiteral("The settings cannot be saved in ") + file + QStringLiteral(": ") +
                    c.reason + QStringLiteral(". Your choices are kept until the program ends."))
          << c.name;
    }
    // Must not throw: the failure is reported only on the first write.
    store.WriteSetting(QStringLiteral("Text1"), QStringLiteral("ab"));  // quiet
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Text1"), QString()), QStringLiteral("ab"))
        << c.name;
    // The next start finds nothing stored.
    EXPECT_EQ(SettingsStore(QSettings::IniFormat, file).ReadSetting(QStringLiteral("Text1"), {}),
              QString())
        << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
