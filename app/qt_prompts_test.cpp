// The real dialogs, answered by key and mouse input while they are open.
#include "app/qt_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace brindlewick {
namespace {

// Answers the box that the test opens next, once it is open; a box still
// open after ten seconds is closed, so that a failing test ends.
class BoxAnswer : public QObject {
 public:
  explicit BoxAnswer(const std::function<void(QWidget&)>& answer) {
    QTimer::singleShot(0, this, [answer] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      answer(*box);
    });
    QTimer::singleShot(10'000, this, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
  }
};

TEST(QtPromptsTest, TheFileDialogTakesATypedNameOfAFileThatDoesNotExist) {
  const QTemporaryDir folder;
  const QString typed = folder.filePath(QStringLiteral("not yet there.csv"));
  const BoxAnswer answer([&](QWidget& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(typed);  // typing would open the name completer's list
    QPushButton* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    EXPECT_TRUE(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
  });
  QtPrompts prompts;
  EXPECT_EQ(prompts.ChooseFiles(QStringLiteral("Add")), QStringList({typed}));
}

}  // namespace
}  // namespace brindlewick
