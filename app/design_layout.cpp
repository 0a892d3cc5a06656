/*
 * Lays out the main window's controls from design places in twips, scaling every place, the font
 * and the remembered column width by one factor taken from the window's size. The layout filters
 * the window's events: the first show fits the window to its screen, and each resize recomputes
 * the scale and re-places controls, the column and captions in that order. Captions come last
 * because each measures up to the new left edge of the control after it.
 */
#include "app/design_layout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace brindlewick {
namespace {

// The window is never drawn smaller than this part of its design.
constexpr double kSmallestScale = 0.5;
// A caption's font shrinks to no less than this part of the window's font;
// below it, the caption is cut short instead.
constexpr double kSmallestCaptionFont = 0.8;
// What a title bar and borders take, for a window that has none yet.
constexpr QSize kFrameAllowance(8, 32);

}  // namespace

int ScaledPixels(int twips, double scale) {
  // There are 15 twips to a pixel at 96 dots per inch, and adding 7 before the floor rounds to the
  // nearest pixel, halves down. For example, 8040 twips at scale 1 give (8040 + 7) / 15 = 536.47,
  // so 536.
  return static_cast<int>(std::floor((twips * scale + 7) / 15));
}

DesignLayout::DesignLayout(QWidget& window, QSize design_twips, const QFont& design_font)
    : QObject(&window), window_(window), design_twips_(design_twips), design_font_(design_font) {
  window_.setFont(design_font_);
  window_.setMinimumSize(ScaledPixels(design_twips_.width(), kSmallestScale),
                         ScaledPixels(design_twips_.height(), kSmallestScale));
  window_.setMaximumSize(ScaledPixels(design_twips_.width(), 1),
                         ScaledPixels(design_twips_.height(), 1));
  window_.resize(window_.maximumSize());
  window_.installEventFilter(this);
}

void DesignLayout::Place(QWidget& control, Placement place) {
  placed_.push_back({&control, place});
  PutInPlace(placed_.back());
}

void DesignLayout::PutInPlace(const Placed& placed) const {
  const Placement& place = placed.place;
  QRect area(ScaledPixels(place.left, scale_), ScaledPixels(place.top, scale_),
             ScaledPixels(place.width, scale_), ScaledPixels(place.height, scale_));
  // An option button's circle keeps its size whatever the scale: the
  // button grows about its middle to hold it.
  if (qobject_cast<QRadioButton*>(placed.control) != nullptr) {
    const int circle = placed.control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight,
                                                            nullptr, placed.control);
    if (circle > area.height()) {
      // For example, a 10-pixel area under a 13-pixel circle moves up by (13 - 10) / 2 = 1 and
      // grows to 13.
      area.moveTop(area.top() - (circle - area.height()) / 2);
      area.setHeight(circle);
    }
  }
  placed.control->setGeometry(area);
}

void DesignLayout::KeepCaptionBefore(QWidget& caption, const QWidget& next) {
  captions_.push_back({&caption, &next, caption.property("text").toString()});
  FitCaption(captions_.back());
}

void DesignLayout::SetColumnWidth(QHeaderView& header, int column, int twips) {
  // Only one column is remembered; a later call replaces the earlier header and column.
  header_ = &header;
  column_ = column;
  header.resizeSection(column, ScaledPixels(twips, scale_));
}

void DesignLayout::FitWindowToScreen() {
  const QScreen* screen = window_.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // A window not yet framed reports no difference, so the allowance is used; a real frame larger
  // than it wins.
  const QSize frame =
      (window_.frameGeometry().size() - window_.geometry().size()).expandedTo(kFrameAllowance);
  const QSize design = window_.maximumSize();
  // The scale is the smaller of the two ratios of the room left to the design size, kept between
  // half and 1. With 600 pixels of height, (600 - 32) / 614 is about 0.925, giving a height of
  // 568.
  const double scale =
      std::clamp(std::min(double(room.width() - frame.width()) / design.width(),
                          double(room.height() - frame.height()) / design.height()),
                 kSmallestScale, 1.0);
  window_.resize(ScaledPixels(design_twips_.width(), scale),
                 ScaledPixels(design_twips_.height(), scale));
}

bool DesignLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::Show && !fitted_to_screen_) {
    fitted_to_screen_ = true;
    FitWindowToScreen();
    if (window_.windowHandle() != nullptr) {
      // Fitting again after a move to another screen keeps the window reachable there; the flag
      // limits the first fit to one show.
      connect(window_.windowHandle(), &QWindow::screenChanged, this,
              [this] { FitWindowToScreen(); });
    }
  }
  if (event->type() == QEvent::Resize) {
    const QSize design = window_.maximumSize();
    Apply(std::clamp(std::min(double(window_.width()) / design.width(),
                              double(window_.height()) / design.height()),
                     kSmallestScale, 1.0));
  }
  return false;
}

void DesignLayout::Apply(double scale) {
  // An unchanged scale skips the work. The column ratio below divides by the previous scale, which
  // never falls under half.
  if (scale == scale_) return;
  const double previous = scale_;
  scale_ = scale;
  QFont font = design_font_;
  font.setPointSizeF(design_font_.pointSizeF() * scale);
  window_.setFont(font);
  for (const Placed& placed : placed_) PutInPlace(placed);
  // The column keeps the width the user gave it, in proportion.
  if (header_ != nullptr) {
    // Scaling the current width keeps a width the user dragged: 467 pixels at scale 1 become
    // lround(467 × 0.5) = 234 at half.
    header_->resizeSection(
        column_, static_cast<int>(std::lround(header_->sectionSize(column_) * scale / previous)));
  }
  for (const Caption& caption : captions_) FitCaption(caption);
}

void DesignLayout::FitCaption(const Caption& caption) const {
  QWidget& shown = *caption.caption;
  // A caption's size hint holds a small margin after its text.
  const int room = caption.next->x() - shown.x();
  shown.resize(room, shown.height());
  QFont font = window_.font();
  const double smallest = font.pointSizeF() * kSmallestCaptionFont;
  shown.setProperty("text", caption.text);
  // Restoring the whole text and clearing the tip first lets a caption that was cut short become
  // whole again when its room grows.
  shown.setToolTip(QString());
  shown.setFont(font);
  // The font steps down a quarter point at a time, never below 80 % of the window's font; from 9
  // points, 7.25 is the smallest tried.
  while (shown.sizeHint().width() > room && font.pointSizeF() - 0.25 >= smallest) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
    shown.setFont(font);
  }
  const int overflow = shown.sizeHint().width() - room;
  if (overflow <= 0) return;
  const QFontMetrics metrics(font);
  // The size hint exceeds the room by overflow, so the text gets that much less than its whole
  // width and keeps its margin.
  const int text_room = metrics.horizontalAdvance(caption.text) - overflow;
  shown.setProperty("text", metrics.elidedText(caption.text, Qt::ElideRight, text_room));
  shown.setToolTip(caption.text);
}

}  // namespace brindlewick
