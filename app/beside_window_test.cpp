/*
 * Checks PlaceBeside on fixed screens and windows with one preferred and one smallest size, and
 * for every case that the result lies on the screen and off the window.
 */
#include "app/beside_window.h"

#include <gtest/gtest.h>

namespace brindlewick {
namespace {

TEST(PlaceBeside, TakesTheRightThenTheLeftThenBelowAndNeverCoversTheWindow) {
  const QSize preferred(900, 500);
  const QSize smallest(320, 240);
  const struct {
    const char* name;
    QRect screen;
    QRect window;
    QRect expected;
  } cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, {100, 50, 536, 646}, {636, 50, 900, 500}},
      {"less than preferred on the right", {0, 0, 1366, 768}, {0, 0, 536, 646}, {536, 0, 830, 500}},
      {"right too narrow, room on the left",
       {0, 0, 1366, 768},
       {900, 100, 536, 646},
       {0, 100, 900, 500}},
      {"kept on the screen's height",
       {0, 0, 1366, 768},
       {300, 600, 536, 160},
       {836, 268, 530, 500}},
      {"only below", {0, 0, 800, 1200}, {200, 0, 536, 646}, {0, 646, 800, 500}},
      {"no side with room enough: the most",
       {0, 0, 800, 800},
       {0, 0, 536, 646},
       {536, 0, 264, 500}},
      {"a second screen to the right",
       {1920, 0, 1920, 1080},
       {2000, 10, 536, 646},
       {2536, 10, 900, 500}},
  };
  // In "kept on the screen's height", the window's top of 600 is clamped to 768 − 500 = 268 so the
  // 500-high result fits. Its width is the 1365 − 835 = 530 left to the right of the window.
  for (const auto& c : cases) {
    const QRect placed = PlaceBeside(c.window, c.screen, preferred, smallest);
    EXPECT_EQ(placed, c.expected) << c.name;
    EXPECT_FALSE(placed.intersects(c.window)) << c.name;
    EXPECT_TRUE(c.screen.contains(placed)) << c.name;
  }
}

}  // namespace
}  // namespace brindlewick
