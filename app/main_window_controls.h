#ifndef BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
#define BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <array>

#include "app/design_layout.h"
#include "filelist/file_list.h"

namespace brindlewick {

// The text boxes (1 to 8) of operation n (1 to 5): its text, then its
// position or characters box, 0 when it has none.
constexpr std::array<int, 2> FieldsOfOption(int n) {
  constexpr std::array<std::array<int, 2>, 5> kFields = {{{1, 0}, {2, 0}, {3, 4}, {5, 6}, {7, 8}}};
  return kFields[n - 1];
}

// The controls of the main window, named by their role; each control's
// object name is its design name ("ListView1", "PushButton2", "Text9"),
// which the stored settings keys follow. options[0] is Option1, texts[0]
// is Text1 and so on.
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
  std::array<QRadioButton*, 5> options;
  std::array<QLineEdit*, 9> texts;
  std::array<QLabel*, 3> labels;
  QProgressBar* progress_bar;  // ProgressBar1

  QLineEdit* position_box() const { return texts[3]; }
  QLineEdit* output_folder_box() const { return texts[8]; }
};

// Chooses option n (1 to 5) of the group and makes it the group's one stop
// for the Tab key.
void ChooseOption(const std::array<QRadioButton*, 5>& options, int n);

// Creates the controls of the main window in their design state, places,
// captions and keyboard order, with the two frames white, laid out at the
// scale that window's size gives (see DesignLayout).
MainWindowControls BuildMainWindowControls(QWidget& window);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
