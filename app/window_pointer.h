#ifndef BRINDLEWICK_APP_WINDOW_POINTER_H_
#define BRINDLEWICK_APP_WINDOW_POINTER_H_

#include <QCursor>
#include <QList>
#include <QObject>
#include <QWidget>
#include <optional>

namespace brindlewick {

// The main window's pointer shapes. Busy, the hourglass, is the program's
// busy flag.
enum class PointerShape { Default, Busy, Custom };

// The one pointer shape of the main window, shown over the whole window;
// the text boxes, which have a pointer of their own, follow it too. Hovering
// sets the shape by these rules, and never while the hourglass shows:
// over a button the custom pointer, over an area the default arrow; other
// controls leave the shape as it is.
class WindowPointer : public QObject {
 public:
  explicit WindowPointer(QWidget& window);

  PointerShape Shape() const { return shape_; }
  void SetShape(PointerShape shape);

  // The image of the custom shape; the arrow stands in until one is set.
  void SetCustomImage(const QCursor& image);

  // Widgets whose own pointer gives way to the window's.
  void AddFollower(QWidget& widget);

  // Pointer movement over widget sets the custom shape.
  void HandOver(QWidget& widget);
  // Pointer movement over widget (not its children) sets the default shape.
  void ArrowOver(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Hover(PointerShape shape);
  void Apply();
  QCursor CursorOfShape() const;
  void Watch(QWidget& widget);

  QWidget& window_;
  PointerShape shape_ = PointerShape::Default;
  std::optional<QCursor> custom_image_;
  QList<QWidget*> followers_;
  QList<QObject*> hand_areas_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_WINDOW_POINTER_H_
