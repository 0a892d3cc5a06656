#ifndef BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
#define BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <array>

namespace brindlewick {

// Pixels at 96 dots per inch for a length in twips (1/1440 inch).
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

// The controls of the main window, each named after its design name
// (also its object name). options[0] is Option1, texts[0] is Text1 and so on.
struct MainWindowControls {
  QTreeView* ListView1;
  QStandardItemModel* list_model;
  QPushButton* PushButton1;
  QPushButton* PushButton2;
  QPushButton* PushButton3;
  QPushButton* PushButton4;
  QPushButton* PushButton5;
  QPushButton* PushButton7;
  QGroupBox* Frame1;
  QGroupBox* Frame2;
  std::array<QRadioButton*, 5> options;
  std::array<QLineEdit*, 9> texts;
  std::array<QLabel*, 3> labels;
  QProgressBar* ProgressBar1;
};

// Creates the controls of the main window in their design state, places,
// captions and keyboard order, with the two frames white, and gives window
// its fixed design size.
MainWindowControls BuildMainWindowControls(QWidget& window);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_MAIN_WINDOW_CONTROLS_H_
