/*
 * Draws frames with the application's style, but replaces the border with a thin rounded line in
 * the palette's mid color and leaves the inside unpainted.
 */
#include "app/frame_style.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace brindlewick {

QStyle& PlainFrameStyle::Shared() {
  // Made once on the first call and owned by the application object, which deletes it along with
  // itself.
  static PlainFrameStyle* const shared = [] {
    auto* style = new PlainFrameStyle;
    style->setParent(QCoreApplication::instance());
    return style;
  }();
  return *shared;
}

void PlainFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || frame == nullptr || !(frame->subControls & SC_GroupBoxFrame)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionGroupBox caption_only = *frame;
  caption_only.subControls &= ~SC_GroupBoxFrame;
  QProxyStyle::drawComplexControl(control, &caption_only, painter, widget);
  const QRect border = subControlRect(CC_GroupBox, frame, SC_GroupBoxFrame, widget);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(frame->palette.color(QPalette::Mid));
  painter->setBrush(Qt::NoBrush);
  // Insetting by half a pixel puts the one-pixel antialiased line on whole pixels inside the
  // border.
  painter->drawRoundedRect(QRectF(border).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter->restore();
}

}  // namespace brindlewick
