#include "app/qt_prompts.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace brindlewick
