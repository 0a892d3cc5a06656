#include "app/qt_prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    QDialog::accept();
  }
};

}  // namespace

QString WithQtLineBreaks(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

void QtPrompts::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                  WithQtLineBreaks(text), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtPrompts::AskYesNo(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, WithQtLineBreaks(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::OpenFolder(const QString& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString QtPrompts::InputText(const QString& title, const QString& prompt,
                             const QString& default_text) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(QApplication::activeWindow(), title, WithQtLineBreaks(prompt),
                            QLineEdit::Normal, default_text, &ok);
  return ok ? answer : QString();
}

QStringList QtPrompts::ChooseFiles(const QString& title) {
  // "*" is every file here; "*.*" would leave out names without a dot.
  OpenFilesDialog dialog(QApplication::activeWindow(), title, QStringLiteral("All Files (*)"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString QtPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start_folder);
}

}  // namespace brindlewick
