#include "app/beside_window.h"

#include <algorithm>

namespace brindlewick {
namespace {

// A window in the room right or left of window, as tall as it may be and
// level with window's top as far as the screen allows.
QRect Sideways(const QRect& window, const QRect& screen, QSize preferred, int room, bool right) {
  const int width = std::min(preferred.width(), room);
  const int height = std::min(preferred.height(), screen.height());
  const int top = std::clamp(window.top(), screen.top(), screen.bottom() + 1 - height);
  return {right ? window.right() + 1 : window.left() - width, top, width, height};
}

// A window in the room below window, level with its left edge as far as
// the screen allows.
QRect Below(const QRect& window, const QRect& screen, QSize preferred, int room) {
  const int width = std::min(preferred.width(), screen.width());
  const int left = std::clamp(window.left(), screen.left(), screen.right() + 1 - width);
  return {left, window.bottom() + 1, width, std::min(preferred.height(), room)};
}

}  // namespace

QRect PlaceBeside(const QRect& window, const QRect& screen, QSize preferred, QSize smallest) {
  const int right = std::max(0, screen.right() - window.right());
  const int left = std::max(0, window.left() - screen.left());
  const int below = std::max(0, screen.bottom() - window.bottom());
  if (right >= smallest.width()) return Sideways(window, screen, preferred, right, true);
  if (left >= smallest.width()) return Sideways(window, screen, preferred, left, false);
  if (below >= smallest.height()) return Below(window, screen, preferred, below);
  // No side has room enough: the one with the most, for its share of smallest.
  const double right_share = double(right) / smallest.width();
  const double left_share = double(left) / smallest.width();
  const double below_share = double(below) / smallest.height();
  if (below_share > std::max(right_share, left_share)) {
    return Below(window, screen, preferred, below);
  }
  return Sideways(window, screen, preferred, std::max(right, left), right >= left);
}

}  // namespace brindlewick
