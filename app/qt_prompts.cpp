#include "app/qt_prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace brindlewick {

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

void QtPrompts::OpenFolder(const QString& folder) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString QtPrompts::InputText(const QString& title, const QString& prompt,
                             const QString& default_text) {
  bool ok = false;
  const QString answer = QInputDialog::getText(QApplication::activeWindow(), title,
                                               WithQtLineBreaks(prompt), QLineEdit::Normal,
                                               default_text, &ok);
  return ok ? answer : QString();
}

QStringList QtPrompts::ChooseFiles(const QString& title) {
  // "*" is every file here; "*.*" would leave out names without a dot.
  return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, QString(),
                                       QStringLiteral("All Files (*)"));
}

QString QtPrompts::ChooseFolder(const QString& title, const QString& start_folder) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start_folder);
}

}  // namespace brindlewick
