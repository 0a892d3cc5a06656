// Runs the window tests without a display: the offscreen platform, and
// runtime and configuration folders of their own, so that no test touches
// the user's settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir runtime_folder;  // created with mode 0700
  const QTemporaryDir config_folder;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_folder.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_folder.path()));
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
