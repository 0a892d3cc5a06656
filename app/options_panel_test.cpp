/*
 * Tests OptionsPanel inside the full main window that the fixture builds. They drive it with QTest
 * mouse and key events and check enabled boxes, focus, stored settings, and the messages recorded
 * in prompts_. The position check is queued until after a focus move, so tests call processEvents
 * before judging it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

using OptionsPanelTest = MainWindowTest;

// A click on an option button's circle.
void ClickOption(QRadioButton* option) {
  // Six pixels from the left edge lands on the indicator rather than the caption text.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

TEST_F(OptionsPanelTest, ChoosingAnOptionOpensItsFieldsAndFocusesTheFirst) {
  // The cases jump between options rather than going in order, so each click closes a different
  // set of boxes.
  const struct {
    const char* option;
    const char* open[2];
    const char* stored;
  } cases[] = {
      {"Option3", {"Text3", "Text4"}, "3"}, {"Option2", {"Text2", nullptr}, "2"},
      {"Option4", {"Text5", "Text6"}, "4"}, {"Option5", {"Text7", "Text8"}, "5"},
      {"Option1", {"Text1", nullptr}, "1"},
  };
  ShowWindow();
  for (const auto& c : cases) {
    ClickOption(Find<QRadioButton>(c.option));
    EXPECT_TRUE(Find<QRadioButton>(c.option)->isChecked()) << c.option;
    // Text9 is left out: it stays open whatever operation is chosen.
    for (int n = 1; n <= 8; ++n) {
      const QString name = QStringLiteral("Text%1").arg(n);
      const bool open =
          name == QLatin1String(c.open[0]) || (c.open[1] && name == QLatin1String(c.open[1]));
      EXPECT_EQ(window_->findChild<QLineEdit*>(name)->isEnabled(), open) << c.option << " " << n;
    }
    // The focus goes to the first box of the chosen operation.
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(c.open[0])) << c.option;
    EXPECT_EQ(Stored("Option"), QLatin1String(c.stored));
  }
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(OptionsPanelTest, AClosedFieldKeepsItsText) {
  ShowWindow();
  QTest::keyClicks(Find<QLineEdit>("Text1"), QStringLiteral(";"));
  ClickOption(Find<QRadioButton>("Option4"));
  EXPECT_FALSE(Find<QLineEdit>("Text1")->isEnabled());
  // Closing a box neither clears its text nor its stored value.
  EXPECT_EQ(Find<QLineEdit>("Text1")->text(), QStringLiteral(";"));
  EXPECT_EQ(Stored("Text1"), QStringLiteral(";"));
}

TEST_F(OptionsPanelTest, EveryKeystrokeIsStoredAtOnce) {
  ShowWindow();
  const struct {
    const char* box;
    const char* key;
  } boxes[] = {{"Text1", "Text1"}, {"Text9", "Output Folder"}};
  for (const auto& box : boxes) {
    QLineEdit* text = Find<QLineEdit>(box.box);
    // Clearing also stores an empty text, so each box starts from "".
    text->clear();
    QString typed;
    for (const QChar letter : QStringLiteral("ab/c")) {
      QTest::keyClick(text, letter.toLatin1());
      typed += letter;
      EXPECT_EQ(Stored(box.key), typed) << box.box;
    }
    // A deletion is stored like a typed letter: "ab/c" becomes "ab/".
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(Stored(box.key), QStringLiteral("ab/")) << box.box;
  }
}

// Text4 open, holding text, with the focus.
QLineEdit* FocusPosition(QRadioButton* option3, QLineEdit* position, const QString& text) {
  ClickOption(option3);
  // Setting "0" first makes sure textChanged fires even when text equals the box's current text.
  // For example, "" in an empty box would otherwise store nothing.
  position->setText(QStringLiteral("0"));
  position->setText(text);
  position->setFocus(Qt::MouseFocusReason);
  // Runs the position check queued by any earlier focus move before the test acts.
  QApplication::processEvents();
  return position;
}

TEST_F(OptionsPanelTest, APositionThatIsNoNumberIsRefusedOnLeaving) {
  ShowWindow();
  // The empty entry is refused as well as the letters.
  for (const char* typed : {"", "abc", "12x", "1,5"}) {
    QLineEdit* position = FocusPosition(Find<QRadioButton>("Option3"), Find<QLineEdit>("Text4"),
                                        QLatin1String(typed));
    // The previous round left the refused text in Text4, so the click on Option3 above queued
    // another check.
    prompts_.shown.clear();  // leaving the last refused position was refused too
    QTest::keyClick(position, Qt::Key_Tab);
    // Lets the queued CheckPosition run after Tab has moved the focus.
    QApplication::processEvents();
    EXPECT_EQ(prompts_.shown, (std::vector<ShownMessage>{
                                  {QStringLiteral("Brindlewick"),
                                   QStringLiteral("Must be a numeric entry."), MessageIcon::None}}))
        << typed;
    EXPECT_EQ(QApplication::focusWidget(), position) << typed;
    EXPECT_EQ(position->text(), QLatin1String(typed));
    EXPECT_EQ(Stored("Text4"), QLatin1String(typed));
  }
}

TEST_F(OptionsPanelTest, ANumericPositionPassesSilently) {
  ShowWindow();
  // Surrounding spaces, a sign and an exponent are all read as numbers.
  for (const char* typed : {"12", "1.5", "-3", " 7 ", "2e1"}) {
    QLineEdit* position = FocusPosition(Find<QRadioButton>("Option3"), Find<QLineEdit>("Text4"),
                                        QLatin1String(typed));
    QTest::mouseClick(Find<QLineEdit>("Text3"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompts_.shown.empty()) << typed;
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("Text3")) << typed;
    EXPECT_EQ(position->text(), QLatin1String(typed));
  }
}

TEST_F(OptionsPanelTest, StartingWithTheFocusInANonNumericPositionShowsOneBox) {
  ShowWindow();
  Find<QLineEdit>("Text3")->setText(QStringLiteral("-"));
  QLineEdit* position =
      FocusPosition(Find<QRadioButton>("Option3"), Find<QLineEdit>("Text4"), QStringLiteral("abc"));
  // With this hook, the queued focus-out check runs while the Start message is open and finds
  // BoxOpen true. As a result, only Start's own message is shown.
  prompts_.while_shown = [](const ShownMessage&) {
    QApplication::processEvents();  // as the box's own event loop does
  };

  QTest::mouseClick(Find<QPushButton>("PushButton2"), Qt::LeftButton);
  QApplication::processEvents();

  EXPECT_EQ(prompts_.shown,
            (std::vector<ShownMessage>{{QStringLiteral("Brindlewick"),
                                        QStringLiteral("Character Position must be numeric value."),
                                        MessageIcon::None}}));
  EXPECT_EQ(QApplication::focusWidget(), position);
}

TEST_F(OptionsPanelTest, LeavingTheWindowIsNoLossOfFocus) {
  ShowWindow();
  QLineEdit* position =
      FocusPosition(Find<QRadioButton>("Option3"), Find<QLineEdit>("Text4"), QStringLiteral("abc"));
  // ActiveWindowFocusReason is not a move within the window, so no check is queued.
  QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(position, &deactivated);
  QApplication::processEvents();
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(OptionsPanelTest, AStoreThatCannotBeWrittenIsReportedOnceAndThePanelWorksOn) {
  ShowWindow();
  MakeStoreUnwritable();
  QLineEdit* text = Find<QLineEdit>("Text1");
  text->setFocus();
  // A real box would take the keys typed while it is open.
  prompts_.while_shown = [](const ShownMessage&) { QApplication::processEvents(); };
  QTest::keyClicks(text, QStringLiteral("abc"));
  EXPECT_EQ(text->text(), QStringLiteral("abc"));
  // Three keystrokes fail to store, yet only one report is shown.
  ASSERT_EQ(prompts_.shown.size(), 1U);
  EXPECT_EQ(prompts_.shown[0].title, QStringLiteral("Application Error"));
  EXPECT_TRUE(
      prompts_.shown[0].text.startsWith(QStringLiteral("The settings cannot be saved in ")));
  // The report names the Text1_Change procedure and the kStoreText step.
  EXPECT_TRUE(prompts_.shown[0].text.contains(
      QStringLiteral("\r\nin Kestrune2021/08/31.Form1.Text1_Change at line 100\r\r")));

  ClickOption(Find<QRadioButton>("Option2"));
  EXPECT_EQ(prompts_.shown.size(), 1U);
  EXPECT_TRUE(Find<QLineEdit>("Text2")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("Text2"));
  // The values stay readable for the session even though the store could not be written.
  EXPECT_EQ(Stored("Text1"), QStringLiteral("abc"));  // for the rest of the session
  EXPECT_EQ(Stored("Option"), QStringLiteral("2"));
}

TEST_F(OptionsPanelTest, TabFollowsTheVisualOrderThroughTheChosenOption) {
  const QStringList kBoxesOfOption[] = {
      {"Text1"}, {"Text2"}, {"Text3", "Text4"}, {"Text5", "Text6"}, {"Text7", "Text8"}};
  ShowWindow();
  for (int option = 1; option <= 5; ++option) {
    const QString chosen = QStringLiteral("Option%1").arg(option);
    // Start-up chose the first.
    if (option > 1) ClickOption(Find<QRadioButton>(qPrintable(chosen)));
    QStringList order = {"ListView1",   "PushButton4", "PushButton1",
                         "PushButton7", "PushButton3", chosen};
    order.append(kBoxesOfOption[option - 1]);
    // ListView1 comes round again after Start, closing the cycle. Only the chosen option button
    // appears in the order.
    order.append({"Text9", "PushButton5", "PushButton2", "ListView1"});
    Find<QWidget>("ListView1")->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int step = 0; step < order.size(); ++step) {
      visited.append(QApplication::focusWidget()->objectName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, order);
  }
}

TEST_F(OptionsPanelTest, ArrowKeysChooseTheNextOptionAsAClickDoes) {
  ShowWindow();
  const struct {
    Qt::Key key;
    const char* chosen;
    const char* focus;
  } steps[] = {{Qt::Key_Down, "2", "Text2"}, {Qt::Key_Down, "3", "Text3"},
               {Qt::Key_Up, "2", "Text2"},   {Qt::Key_Left, "1", "Text1"},
               {Qt::Key_Up, "5", "Text7"},   {Qt::Key_Right, "1", "Text1"}};
  for (const auto& step : steps) {
    // The button to press on is found from the stored "Option", so each step starts where the last
    // one left off.
    QRadioButton* current =
        Find<QRadioButton>(qPrintable(QStringLiteral("Option") + Stored("Option")));
    current->setFocus(Qt::TabFocusReason);
    QTest::keyClick(current, step.key);
    QApplication::processEvents();
    EXPECT_EQ(Stored("Option"), QLatin1String(step.chosen));
    EXPECT_TRUE(
        Find<QRadioButton>(qPrintable(QStringLiteral("Option") + step.chosen))->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(step.focus)) << step.chosen;
  }
}

}  // namespace
}  // namespace brindlewick
