#ifndef BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
#define BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <array>
#include <vector>

#include "app/design_layout.h"
#include "app/text_progress_bar.h"
#include "engine/edit_request.h"
#include "filelist/file_list.h"

namespace brindlewick {

// The controls of one operation, in the order they are seen: the option
// button that chooses it, the box of the text it inserts, and the caption
// and box of the character position or characters it inserts at. Those
// two are null where the operation takes no such value.
struct ModeFields {
  QRadioButton* choice;
  QLineEdit* text;
  QLabel* argument_caption;
  QLineEdit* argument;
};

// The controls of the main window, named by their role. Each control's
// objectName ("ListView1", "PushButton2", "Text9") is the name that the
// stored settings keys and the error reports follow, and the name tests
// and accessibility tools find it by.
struct MainWindowControls {
  DesignLayout* layout;
  QTreeView* file_list_view;  // ListView1
  FileList* file_list;
  QPushButton* add_folder_button;     // PushButton1
  QPushButton* start_button;          // PushButton2
  QPushButton* load_samples_button;   // PushButton3
  QPushButton* add_files_button;      // PushButton4
  QPushButton* browse_output_button;  // PushButton5
  QPushButton* clear_list_button;     // PushButton7
  QGroupBox* output_frame;            // Frame1
  QGroupBox* options_frame;           // Frame2
  // One for each operation, in the order of LineEditMode: the choices are
  // Option1 to Option5, the boxes Text1 to Text8 in this order, the
  // captions Label1 to Label3.
  std::array<ModeFields, 5> modes;
  QLineEdit* output_folder_box;   // Text9
  TextProgressBar* progress_bar;  // ProgressBar1

  const ModeFields& Mode(LineEditMode mode) const { return modes[static_cast<int>(mode) - 1]; }
  QLineEdit* position_box() const { return Mode(LineEditMode::AtPosition).argument; }
  // Every text box, Text1 to Text9 in this order.
  std::vector<QLineEdit*> TextBoxes() const;
};

// Chooses the operation as its option button does, and makes that button
// the option group's one stop for the Tab key.
void ChooseOption(const std::array<ModeFields, 5>& modes, LineEditMode mode);

// Creates the controls of the main window with their places and captions,
// the first operation chosen and only its text box open, the two frames
// white, laid out at the scale that
// window's size gives (see DesignLayout). Tab goes through them as they
// are seen, top to bottom and left to right, with Start last; Enter clicks
// the focused button as Space does.
MainWindowControls BuildMainWindowControls(QWidget& window);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
