/*
 * Creates the preview on the first ShowPreview and wires it to the text boxes, the mode choices
 * and the file list. Every call then places the preview beside the window, shows it and refreshes
 * it. The connections refresh only while the preview is visible, and they use preview_ as their
 * context.
 */
#include <QScreen>

#include "app/beside_window.h"
#include "app/locale_number.h"
#include "app/main_window.h"

namespace brindlewick {
namespace {

// The preview's size where the screen has room, and the least it takes
// beside the window before it goes elsewhere.
constexpr QSize kPreviewSize(900, 500);
constexpr QSize kSmallestPreview(320, 240);

}  // namespace

void MainWindow::ShowPreview() {
  if (preview_ == nullptr) {
    preview_ = new PreviewWindow(
        this,
        {.source =
             [this] {
               const int selected = controls_.file_list->SelectedIndex();
               // Index 0 means no selection and gives the empty text that the preview reads as
               // none.
               return selected == 0 ? QString() : controls_.file_list->PathAt(selected);
             },
         .fields = [this] { return options_.ChosenFields(); },
         .read_number = [this] { return LocaleNumberReader(controls_.position_box()->locale()); }});
    WatchForPreview();
  }
  PlacePreview();
  preview_->show();
  preview_->raise();
  preview_->Refresh();
}

// For example, a client area at x 108 inside a frame at x 100 gives a left frame margin of 8.
void MainWindow::PlacePreview() {
  // What the window system adds around a window, as around this one.
  const QMargins frame(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  // The sizes grow by the frame so that PlaceBeside compares whole windows. The frame is taken off
  // again because setGeometry sets the client area.
  const QRect place = PlaceBeside(frameGeometry(), screen()->availableGeometry(),
                                  kPreviewSize.grownBy(frame), kSmallestPreview.grownBy(frame));
  preview_->setGeometry(place.marginsRemoved(frame));
}

void MainWindow::WatchForPreview() {
  const auto refresh = [this] {
    if (preview_->isVisible()) preview_->Refresh();
  };
  for (QLineEdit* text : controls_.TextBoxes()) {
    connect(text, &QLineEdit::textChanged, preview_, refresh);
  }
  for (const ModeFields& mode : controls_.modes) {
    connect(mode.choice, &QRadioButton::toggled, preview_, refresh);
  }
  FileList* list = controls_.file_list;
  connect(list->Selection(), &QItemSelectionModel::selectionChanged, preview_, refresh);
  connect(list, &QAbstractItemModel::dataChanged, preview_, refresh);
  connect(list, &QAbstractItemModel::rowsRemoved, preview_, refresh);
  connect(list, &QAbstractItemModel::modelReset, preview_, refresh);
}

}  // namespace brindlewick
