#ifndef BRINDLEWICK_APP_TESTING_MAIN_WINDOW_FIXTURE_H_
#define BRINDLEWICK_APP_TESTING_MAIN_WINDOW_FIXTURE_H_

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "app/main_window.h"
#include "app/testing/scripted_prompts.h"
#include "settings/testing/temporary_settings.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace brindlewick {

// A main window over a settings store and a program folder of its own,
// with every box answered by a script.
class MainWindowTest : public TemporarySettingsTest {
 protected:
  static constexpr char kDesktop[] = "/home/ada/Desktop/";

  // The window after StartUp, not shown.
  MainWindow& LoadWindow() {
    window_ = std::make_unique<MainWindow>(
        prompts_, settings_,
        StartupEnvironment{program_folder_.path(), desktop_folder_, record_sample_list_, files_});
    window_->StartUp();
    return *window_;
  }

  // The window after StartUp, shown and active.
  MainWindow& ShowWindow() {
    LoadWindow();
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }

  template <typename Control>
  Control* Find(const char* name) const {
    Control* control = window_->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  QTemporaryDir program_folder_;
  ScriptedPrompts prompts_;
  std::function<QString()> desktop_folder_ = [] { return QLatin1String(kDesktop); };
  int recordings_ = 0;
  std::function<void()> record_sample_list_ = [this] { ++recordings_; };
  FileSystem* files_ = &DefaultFileSystem();
  std::unique_ptr<MainWindow> window_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_TESTING_MAIN_WINDOW_FIXTURE_H_
