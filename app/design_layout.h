#ifndef BRINDLEWICK_APP_DESIGN_LAYOUT_H_
#define BRINDLEWICK_APP_DESIGN_LAYOUT_H_

#include <QFont>
#include <QHeaderView>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

namespace brindlewick {

// A control's place in its parent, in twips (1/1440 inch).
struct Placement {
  int left;
  int top;
  int width;
  int height;
};

// Pixels at 96 dots per inch for a length in twips, drawn at scale.
int ScaledPixels(int twips, double scale);

// The main window's controls at their design places, drawn at one scale:
// 1 when the window has its design size, less when it is smaller, down to
// half. The window opens at its design size, or smaller where the screen
// it is on (at its scale factor) has no room for that, so that all of it
// is reachable; the user may resize it between half and the whole design
// size. Fonts scale with the places; an option button's circle does not,
// and its button grows about its middle to hold it. A caption reaches to
// just before the control that follows it; when that leaves too little
// room, it is drawn in a smaller font, or, below a readable size, cut
// short with its whole text as its tip, so that none is ever hidden.
class DesignLayout : public QObject {
 public:
  // window's design size and font; the layout belongs to window.
  DesignLayout(QWidget& window, QSize design_twips, const QFont& design_font);

  // Puts control at its design place in its parent.
  void Place(QWidget& control, Placement place);
  // Keeps the caption of a label or button clear of the control that
  // follows it on its row.
  void KeepCaptionBefore(QWidget& caption, const QWidget& next);
  // Sets the width of a list's column to twips, scaled as the window is
  // now and whenever it scales again.
  void SetColumnWidth(QHeaderView& header, int column, int twips);

  double Scale() const { return scale_; }

  // Sizes the window to its design size, or to the largest scale of it
  // that the screen it is on has room for, title bar included.
  void FitWindowToScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placed {
    QWidget* control;
    Placement place;
  };
  struct Caption {
    QWidget* caption;
    const QWidget* next;
    QString text;
  };

  void PutInPlace(const Placed& placed) const;
  void Apply(double scale);
  void FitCaption(const Caption& caption) const;

  QWidget& window_;
  QSize design_twips_;
  QFont design_font_;
  double scale_ = 1;
  std::vector<Placed> placed_;
  std::vector<Caption> captions_;
  QHeaderView* header_ = nullptr;
  int column_ = 0;
  bool fitted_to_screen_ = false;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_DESIGN_LAYOUT_H_
