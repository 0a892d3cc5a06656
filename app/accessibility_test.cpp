// What a screen reader gets from the main window, read through Qt's own
// accessibility interfaces, as the platform's bridge reads them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <QTreeView>

#include "app/testing/main_window_fixture.h"

namespace brindlewick {
namespace {

// Records a test failure, naming the object, when Qt has no accessible interface for it; the null
// is still returned to the caller.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(accessible, nullptr) << object->objectName().toStdString();
  return accessible;
}

// The objects that stand in this relation to node.
QList<QObject*> Related(QAccessibleInterface* node, QAccessible::Relation relation) {
  QList<QObject*> objects;
  // Each relation entry pairs the other interface with its flags; only the other's QObject is
  // kept, so results can be compared with widgets found by name.
  for (const auto& [other, _] : node->relations(relation)) objects.append(other->object());
  return objects;
}

// The tail that FileListDescription appends; every expected list description is a count phrase
// followed by this.
const char kListKeys[] =
    ". Delete removes the selected file; Alt+Up and Alt+Down move it up and down.";

using AccessibilityTest = MainWindowTest;

TEST_F(AccessibilityTest, EveryControlHasANameOfItsOwnBesideItsCaption) {
  LoadWindow();
  // The window loads with an empty list, so the list's description starts in the zero case.
  const QString no_files = QStringLiteral("No files") + QLatin1String(kListKeys);
  const struct {
    const char* control;
    QAccessible::Role role;
    const char* shown;  // the caption on the screen, which stays as it is
    const char* name;
    // An empty QString expects no description at all.
    QString description;
  } controls[] = {
      {"ListView1", QAccessible::Tree, "", "Files to process", no_files},
      {"PushButton4", QAccessible::Button, "Add Text File(s)", "Add Text File(s)", {}},
      {"PushButton1",
       QAccessible::Button,
       "Add All File(s) In Folder",
       "Add All File(s) In Folder",
       {}},
      {"PushButton7", QAccessible::Button, "Clear List", "Clear List", {}},
      {"PushButton3",
       QAccessible::Button,
       "Load Sample/Example Files",
       "Load Sample/Example Files",
       {}},
      {"Frame2", QAccessible::Grouping, "Apply Options", "Apply Options", {}},
      {"Option1",
       QAccessible::RadioButton,
       "Append this to end of each line:",
       "Append this to end of each line",
       {}},
      {"Text1", QAccessible::EditableText, "", "Text to append to the end of each line", {}},
      {"Option2",
       QAccessible::RadioButton,
       "Append this to beginning of each line:",
       "Append this to beginning of each line",
       {}},
      {"Text2", QAccessible::EditableText, "", "Text to put at the beginning of each line", {}},
      {"Option3", QAccessible::RadioButton,
       "Append this to each line:", "Append this to each line at this character position",
       "Inserts the text after the character position typed below"},
      {"Text3", QAccessible::EditableText, "", "Text to insert at the character position", {}},
      {"Label1",
       QAccessible::StaticText,
       "at this character position:",
       "at this character position:",
       {}},
      {"Text4", QAccessible::EditableText, "", "Character position", {}},
      {"Option4", QAccessible::RadioButton,
       "Append this to each line:", "Append this to each line after these characters",
       "Inserts the text after every occurrence of the characters typed below"},
      {"Text5", QAccessible::EditableText, "", "Text to insert after the characters", {}},
      {"Label2", QAccessible::StaticText, "after these characters:", "after these characters:", {}},
      {"Text6", QAccessible::EditableText, "", "Characters to insert after", {}},
      {"Option5", QAccessible::RadioButton,
       "Append this to each line:", "Append this to each line before these characters",
       "Inserts the text before every occurrence of the characters typed below"},
      {"Text7", QAccessible::EditableText, "", "Text to insert before the characters", {}},
      {"Label3",
       QAccessible::StaticText,
       "before these characters:",
       "before these characters:",
       {}},
      {"Text8", QAccessible::EditableText, "", "Characters to insert before", {}},
      {"Frame1",
       QAccessible::Grouping,
       "Save Results To This Folder",
       "Save Results To This Folder",
       {}},
      {"Text9", QAccessible::EditableText, kDesktop, "Output folder", {}},
      {"PushButton5", QAccessible::Button, "...", "Browse for the output folder", {}},
      {"PushButton2", QAccessible::Button, "Start Appending Text", "Start Appending Text", {}},
      {"ProgressBar1", QAccessible::ProgressBar, "Progress Bar", "Progress", "Progress Bar"},
  };
  for (const auto& c : controls) {
    QWidget* control = Find<QWidget>(c.control);
    QAccessibleInterface* accessible = Accessible(control);
    // Group boxes hold their caption in title, every other control in text; the tree view has no
    // text property, and its invalid value reads as an empty string.
    const char* caption = qobject_cast<QGroupBox*>(control) != nullptr ? "title" : "text";
    EXPECT_EQ(control->property(caption).toString(), QLatin1String(c.shown)) << c.control;
    EXPECT_EQ(accessible->role(), c.role) << c.control;
    EXPECT_EQ(accessible->text(QAccessible::Name), QLatin1String(c.name)) << c.control;
    EXPECT_EQ(accessible->text(QAccessible::Description), c.description) << c.control;
  }

  // The window is an application's window, and no two of its controls
  // sound alike.
  QAccessibleInterface* window = Accessible(window_.get());
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Brindlewick"));
  QSet<QString> names;
  int controls_read = 0;
  // Walks the accessible tree depth first from the window, counting each widget once and gathering
  // its name.
  std::function<void(QAccessibleInterface*)> read = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child->object() == nullptr) continue;  // a row or header of the list
      names.insert(child->text(QAccessible::Name));
      ++controls_read;
      read(child);
    }
  };
  read(window);
  // The table must hold every widget in the tree: one extra control, or one missing from the
  // table, breaks this count.
  EXPECT_EQ(controls_read, static_cast<int>(std::size(controls)));
  // The set keeps each name once, so a size equal to the count means no two controls share a name.
  EXPECT_EQ(names.size(), controls_read);
  // A single empty name would still pass the uniqueness check, so it is ruled out on its own.
  EXPECT_FALSE(names.contains(QString()));
}

TEST_F(AccessibilityTest, EachLabelTellsOfTheBoxBesideIt) {
  LoadWindow();
  const struct {
    const char* label;
    const char* box;
  } pairs[] = {{"Label1", "Text4"}, {"Label2", "Text6"}, {"Label3", "Text8"}};
  for (const auto& pair : pairs) {
    QObject* label = Find<QObject>(pair.label);
    QObject* box = Find<QObject>(pair.box);
    // Each side names the other's part: the box is labelled by the label.
    EXPECT_TRUE(Related(Accessible(label), QAccessible::Labelled).contains(box)) << pair.label;
    // The box's Label relation must name the caption, which is the buddy link made in
    // NameControlsForScreenReaders seen from the box's side.
    EXPECT_TRUE(Related(Accessible(box), QAccessible::Label).contains(label)) << pair.box;
  }
}

TEST_F(AccessibilityTest, TheListReadsItsPathsAndHowManyFilesItHolds) {
  ShowWindow();  // a list that is not shown has laid out no rows
  FileList& files = window_->Files();
  QAccessibleInterface* list = Accessible(Find<QTreeView>("ListView1"));
  // Reads the rows as the accessible table shows them, by the name of each row's first cell, so it
  // checks what a screen reader gets rather than the model.
  const auto rows = [&] {
    QStringList paths;
    QAccessibleTableInterface* table = list->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row) {
      paths.append(table->cellAt(row, 0)->text(QAccessible::Name));
    }
    return paths;
  };
  // Each step changes the list through its own methods, then checks the spoken count and the rows
  // in order. The exchange keeps the count at 2, so the description must not move there.
  const struct {
    std::function<void()> change;
    const char* count;
    QStringList paths;
  } steps[] = {
      {[&] {
         // Three paths go in; the next step's RemoveAt(2) takes out the second, /data/c.log, so
         // positions count from 1, and ExchangePaths(1, 2) then swaps the two that remain.
         files.AppendPaths({"/data/a b.csv", "/data/c.log", "/c.log"});
       },
       "3 files",
       {"/data/a b.csv", "/data/c.log", "/c.log"}},
      {[&] { files.RemoveAt(2); }, "2 files", {"/data/a b.csv", "/c.log"}},
      {[&] { files.ExchangePaths(1, 2); }, "2 files", {"/c.log", "/data/a b.csv"}},
      {[&] { files.RemoveAt(1); }, "1 file", {"/data/a b.csv"}},
      {[&] { files.Clear(); }, "No files", {}},
  };
  for (const auto& step : steps) {
    step.change();
    QApplication::processEvents();  // the view lays out its rows
    EXPECT_EQ(list->text(QAccessible::Description),
              QLatin1String(step.count) + QLatin1String(kListKeys));
    // The row texts must follow each change, in order, not only the count.
    EXPECT_EQ(rows(), step.paths) << step.count;
  }
}

TEST_F(AccessibilityTest, EnterClicksTheFocusedButtonAsSpaceDoes) {
  ShowWindow();
  // Each button's first box says that it was clicked.
  const struct {
    // Return, keypad Enter and Space are each tried; the start button is pressed with both Return
    // and Space to show the two keys act alike.
    const char* button;
    Qt::Key key;
    const char* title;
  } buttons[] = {
      {"PushButton4", Qt::Key_Return,
       "files:Add File(s) - Hold Ctrl or Shift to select multiple files"},
      {"PushButton1", Qt::Key_Enter, "input:Brindlewick"},
      {"PushButton5", Qt::Key_Return, "folder:Please select folder:"},
      {"PushButton2", Qt::Key_Return, "Brindlewick"},
      {"PushButton2", Qt::Key_Space, "Brindlewick"},
  };
  for (const auto& b : buttons) {
    // Cleared for each key, so front() is the first box that this key press opened.
    prompts_.shown.clear();
    QWidget* button = Find<QWidget>(b.button);
    // The key is sent to the button as its focused widget, so it must hold keyboard focus first.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, b.key);
    // ASSERT stops here so front() is never read on an empty list.
    ASSERT_FALSE(prompts_.shown.empty()) << b.button;
    EXPECT_EQ(prompts_.shown.front().title, QLatin1String(b.title)) << b.button;
  }
}

}  // namespace
}  // namespace brindlewick
