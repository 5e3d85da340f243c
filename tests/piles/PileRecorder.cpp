/*
 * Supplies the pile tests with fixed window sizes and small rectangle helpers. UseWindowSize
 * copies one row of kSizeTable into the window and card globals, and Window returns the recorded
 * window view that screen copies name.
 */
#include "PileRecorder.h"

#include "engine/PileServices.h"

namespace piletest {

const WindowSize kSizeTable[7] = {
    {1, 508, 302, 38, 53, 14},    {2, 636, 340, 48, 68, 16},   {3, 636, 400, 48, 68, 16},
    {4, 800, 500, 56, 80, 18},    {5, 1000, 625, 72, 100, 23}, {6, 1210, 740, 90, 125, 26},
    {7, 1460, 850, 108, 150, 33},
};

// code must be 1..7 because the row is kSizeTable[code - 1]. For example, code 2 gives a 636 by
// 340 window with 48 by 68 cards. The row's spacing is not copied into any global.
void UseWindowSize(int16_t code) {
  const WindowSize& s = kSizeTable[code - 1];
  gWindowSize = s.code;
  gWindowWidth = s.width;
  gWindowHeight = s.height;
  gCardWidth = s.cardWidth;
  gCardHeight = s.cardHeight;
}

const WIBView* Window() { return qeltest::InstalledRecordingViews().window; }

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

WIBRect MakeRect(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  return WIBRect{top, left, bottom, right};
}

}  // namespace piletest
