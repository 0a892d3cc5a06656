// The real dialogs, answered by key and mouse input while they are open.
#include "app/qt_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace brindlewick {
namespace {

// The box or dialog open, if any.
QDialog* OpenBox() {
  if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return modal;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QDialog*>(window); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Answers the box that the test opens next, once it is open; a box still
// open after ten seconds is closed, so that a failing test ends.
class BoxAnswer : public QObject {
 public:
  explicit BoxAnswer(const std::function<void(QDialog&)>& answer) {
    QTimer::singleShot(0, this, [answer] {
      QDialog* box = OpenBox();
      ASSERT_NE(box, nullptr);
      answer(*box);
    });
    QTimer::singleShot(10'000, this, [] {
      if (QDialog* box = OpenBox()) box->reject();
    });
  }
};

// The button of a message box with the given text.
QAbstractButton* ButtonOf(QDialog& box, const QString& text) {
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    if (button->text() == text) return button;
  }
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

TEST(QtPromptsTest, TheFileDialogTakesATypedNameOfAFileThatDoesNotExist) {
  const QTemporaryDir folder;
  const QString typed = folder.filePath(QStringLiteral("not yet there.csv"));
  const BoxAnswer answer([&](QDialog& dialog) {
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

TEST(QtPromptsTest, TheReportOfAFailureOffersToStop) {
  const struct {
    const char* name;
    std::function<void(QDialog&)> answer;
    bool stop;
  } cases[] = {
      {"Stop Run clicked", [](QDialog& box) { ButtonOf(box, "&Stop Run")->click(); }, true},
      {"its key", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_S); }, true},
      {"Enter", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {"Escape", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
  };
  QtPrompts prompts;
  for (const auto& c : cases) {
    const BoxAnswer answer(c.answer);
    EXPECT_EQ(prompts.ShowMessageOfferingStop(QStringLiteral("Application Error"),
                                              QStringLiteral("gone.csv: no such file"),
                                              MessageIcon::Warning),
              c.stop)
        << c.name;
  }
}

TEST(QtPromptsTest, WhileABoxIsOpenTheWindowBehindTakesNoInputAndItsCloseMayCloseTheBox) {
  struct Window : QWidget {
    void closeEvent(QCloseEvent* event) override {
      ++close_requests;
      prompts->CloseOpenBox();
      event->ignore();
    }
    QtPrompts* prompts = nullptr;
    int close_requests = 0;
  };
  QtPrompts prompts;
  Window window;
  window.prompts = &prompts;
  auto* button = new QPushButton(QStringLiteral("Start"), &window);
  auto* text = new QLineEdit(&window);
  text->move(0, 40);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const BoxAnswer answer([&](QDialog&) {
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("abc"));
    window.close();  // closes the box, as the answer No
  });
  EXPECT_FALSE(prompts.AskYesNo(QStringLiteral("Brindlewick"), QStringLiteral("Stop?")));

  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(text->text(), QString());
  EXPECT_EQ(window.close_requests, 1);
  QTest::mouseClick(button, Qt::LeftButton);  // the box is gone
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace brindlewick
