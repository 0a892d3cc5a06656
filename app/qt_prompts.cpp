#include "app/qt_prompts.h"

#include "app/box_modality.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>

namespace brindlewick {
namespace {

// Qt's own open-file dialog for several files, which takes typed names of
// files that do not exist as well: its Open button stays usable for them,
// and accepting does not insist. Platform dialogs cannot be told so.
class OpenFilesDialog : public QFileDialog {
 public:
  OpenFilesDialog(QWidget* parent, const QString& title, const QString& filter)
      : QFileDialog(parent, title, QString(), filter) {
    setFileMode(QFileDialog::ExistingFiles);
    setOption(QFileDialog::DontUseNativeDialog);
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (name == nullptr || buttons == nullptr) return;
    // Connected after the dialog's own check, which closes the button for
    // a name it cannot find.
    connect(name, &QLineEdit::textChanged, this, [buttons](const QString& text) {
      if (QPushButton* open = buttons->button(QDialogButtonBox::Open))
        open->setEnabled(!text.isEmpty());
    });
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    const bool all_exist = std::all_of(chosen.begin(), chosen.end(),
                                       [](const QString& path) { return QFileInfo::exists(path); });
    // Existing names go the usual way, which opens a chosen folder.
    if (chosen.isEmpty() || all_exist) return QFileDialog::accept();
    // A typed name of a file yet to exist is taken as typed, which the file
    // dialog's own accept() refuses.
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
  }
};

// The window a box goes over: the active one, else the first window shown,
// as between two boxes.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QDialog*>(window) == nullptr) return window;
  }
  return nullptr;
}

// A box of text, over the active window, with the given buttons.
class MessageBox : public QMessageBox {
 public:
  MessageBox(const QString& title, const QString& text, MessageIcon icon,
             QMessageBox::StandardButtons buttons)
      : QMessageBox(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title, WithQtLineBreaks(text), buttons, BoxParent()) {
    setTextFormat(Qt::PlainText);
  }
};

}  // namespace

QString WithQtLineBreaks(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

void QtPrompts::Show(QDialog& box) {
  open_boxes_.push_back(&box);
  const auto closed = qScopeGuard([this] { open_boxes_.pop_back(); });
  ShowAsModal(box);
}

void QtPrompts::CloseOpenBox() {
  if (!open_boxes_.empty()) open_boxes_.back()->reject();
}

void QtPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  MessageBox box(title, text, icon, QMessageBox::Ok);
  Show(box);
}

bool QtPrompts::ShowMessageOfferingStop(const QString& title, const QString& text,
                                        MessageIcon icon) {
  MessageBox box(title, text, icon, QMessageBox::Ok);
  const QPushButton* stop = box.addButton(QStringLiteral("&Stop Run"), QMessageBox::RejectRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  Show(box);
  return box.clickedButton() == stop;
}

bool QtPrompts::AskYesNo(const QString& title, const QString& text) {
  MessageBox box(title, text, MessageIcon::None, QMessageBox::Yes | QMessageBox::No);
  Show(box);
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

bool QtPrompts::OpenFolder(const QString& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString QtPrompts::InputText(const QString& title, const QString& prompt,
                             const QString& default_text) {
  QInputDialog box(BoxParent());
  box.setWindowTitle(title);
  box.setLabelText(WithQtLineBreaks(prompt));
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(default_text);
  Show(box);
  return box.result() == QDialog::Accepted ? box.textValue() : QString();
}

QStringList QtPrompts::ChooseFiles(const QString& title) {
  // "*" is every file here; "*.*" would leave out names without a dot.
  OpenFilesDialog dialog(BoxParent(), title, QStringLiteral("All Files (*)"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString QtPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  return QFileDialog::getExistingDirectory(BoxParent(), title, start_folder);
}

}  // namespace brindlewick
