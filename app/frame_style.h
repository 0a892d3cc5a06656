#ifndef BRINDLEWICK_APP_FRAME_STYLE_H_
#define BRINDLEWICK_APP_FRAME_STYLE_H_

#include <QProxyStyle>

namespace brindlewick {

// The application's style, except that a frame's border is a plain line
// with nothing painted inside it, so that the frame's own background
// shows the same inside its border as behind its caption.
class PlainFrameStyle : public QProxyStyle {
 public:
  // The one that frames share; it lasts as long as the application.
  static QStyle& Shared();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_FRAME_STYLE_H_
