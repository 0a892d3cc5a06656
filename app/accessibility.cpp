/*
 * Sets what a screen reader says for each main-window control from one table of names and optional
 * descriptions. It then makes each mode's argument caption the label of its argument box. Finally
 * it keeps the file list view's description in step with the list's count.
 * NameControlsForScreenReaders needs the controls to exist already. It sets the count description
 * at once, and again on every insert, removal or reset of the list, using the text that
 * FileListDescription builds.
 */
#include "app/accessibility.h"

namespace brindlewick {
namespace {

// What a screen reader says of one control: its name, then its
// description where it has one.
struct Spoken {
  // The widget being named; the loop calls it without a null check, so every entry must point to a
  // live control.
  QWidget* control;
  const char* name;
  // Null when the control gets no description; only then is setAccessibleDescription skipped, so
  // any description set elsewhere is left alone.
  const char* description;
};

}  // namespace

// Only exactly one is singular: 0 gives "No files", 1 gives "1 file", 3 gives "3 files", and the
// key help is appended to each.
QString FileListDescription(int count) {
  const QString files = count == 0   ? QStringLiteral("No files")
                        : count == 1 ? QStringLiteral("1 file")
                                     : QStringLiteral("%1 files").arg(count);
  return files +
         QStringLiteral(
             ". Delete removes the selected file; Alt+Up and Alt+Down move it up and down.");
}

void NameControlsForScreenReaders(const MainWindowControls& c) {
  // The names of the option buttons hold their captions, which speech
  // input users say to choose them.
  const Spoken spoken[] = {
      {c.file_list_view, "Files to process", nullptr},
      {c.modes[0].choice, "Append this to end of each line", nullptr},
      {c.modes[0].text, "Text to append to the end of each line", nullptr},
      {c.modes[1].choice, "Append this to beginning of each line", nullptr},
      {c.modes[1].text, "Text to put at the beginning of each line", nullptr},
      {c.modes[2].choice, "Append this to each line at this character position",
       "Inserts the text after the character position typed below"},
      {c.modes[2].text, "Text to insert at the character position", nullptr},
      {c.modes[2].argument, "Character position", nullptr},
      {c.modes[3].choice, "Append this to each line after these characters",
       "Inserts the text after every occurrence of the characters typed below"},
      {c.modes[3].text, "Text to insert after the characters", nullptr},
      {c.modes[3].argument, "Characters to insert after", nullptr},
      {c.modes[4].choice, "Append this to each line before these characters",
       "Inserts the text before every occurrence of the characters typed below"},
      {c.modes[4].text, "Text to insert before the characters", nullptr},
      {c.modes[4].argument, "Characters to insert before", nullptr},
      {c.output_folder_box, "Output folder", nullptr},
      {c.browse_output_button, "Browse for the output folder", nullptr},
      {c.progress_bar, "Progress", nullptr},
  };
  for (const Spoken& control : spoken) {
    control.control->setAccessibleName(QLatin1String(control.name));
    if (control.description != nullptr) {
      control.control->setAccessibleDescription(QLatin1String(control.description));
    }
  }
  // Only modes that have an argument box have a caption to bind; argument_caption is read only in
  // that case. The buddy makes the caption report itself as the box's label.
  for (const ModeFields& mode : c.modes) {
    if (mode.argument != nullptr) mode.argument_caption->setBuddy(mode.argument);
  }

  QTreeView* view = c.file_list_view;
  FileList* list = c.file_list;
  // The lambda captures the two pointers by value rather than c, so it stays usable after the
  // caller's controls struct is gone.
  const auto tell_count = [view, list] {
    view->setAccessibleDescription(FileListDescription(list->Count()));
  };
  // Set once now, because the signals below fire only on later changes.
  tell_count();
  // Only signals that can change the count are watched; reordering rows leaves the description as
  // it is. Using view as the context ends these connections when the view is destroyed.
  QObject::connect(list, &FileList::rowsInserted, view, tell_count);
  QObject::connect(list, &FileList::rowsRemoved, view, tell_count);
  QObject::connect(list, &FileList::modelReset, view, tell_count);
}

}  // namespace brindlewick
