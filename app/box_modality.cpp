#include "app/box_modality.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace brindlewick {
namespace {

// Whether event is one of the user's, which a window behind a modal box
// must not take.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return event.isInputEvent();
  }
}

// Holds back the user's input from every window but the box and those it
// opens, for as long as it lives.
class InputOnlyForBox : public QObject {
 public:
  explicit InputOnlyForBox(QDialog& box) : box_(box) { qApp->installEventFilter(this); }
  ~InputOnlyForBox() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (IsUserInput(*event)) return !IsTheBoxs(receiver);
    if (event->type() == QEvent::WindowActivate && !IsTheBoxs(receiver)) {
      QMetaObject::invokeMethod(
          &box_,
          [box = QPointer<QDialog>(&box_)] {
            if (box && box->isVisible()) box->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  // Whether receiver is the box, a part of it, or a window that it opened:
  // a widget or object whose parents lead to the box, or the window of one.
  bool IsTheBoxs(const QObject* receiver) const {
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) {
      for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return IsTheBoxs(widget);
      }
      return false;
    }
    for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
      if (object == &box_) return true;
    }
    return false;
  }

  QDialog& box_;
};

}  // namespace

void ShowAsModal(QDialog& box) {
  const InputOnlyForBox only_for_box(box);
  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  box.setWindowModality(Qt::NonModal);
  box.show();
  box.raise();
  box.activateWindow();
  if (box.isVisible()) loop.exec(QEventLoop::DialogExec);
}

}  // namespace brindlewick
