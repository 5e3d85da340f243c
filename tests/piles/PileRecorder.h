// The pile tests' table: the shared recording buffers and window, exact
// window sizes, and small rectangle helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "support/RecordingViews.h"

namespace piletest {

using qeltest::DrawRecord;
using qeltest::gLog;
using qeltest::RecordingOffscreen;
using qeltest::RecordsOf;

// Window sizes: content, card size and tableau spacing of each size code.
struct WindowSize {
  int16_t code, width, height, cardWidth, cardHeight, spacing;
};
extern const WindowSize kSizeTable[7];

// Sets gWindowSize and the window and card sizes to those of code 1..7.
void UseWindowSize(int16_t code);

// The window stand-in (screen copies are recorded with view == Window()).
const WIBView* Window();

bool SameRect(const WIBRect& a, const WIBRect& b);
WIBRect MakeRect(int16_t top, int16_t left, int16_t bottom, int16_t right);

}  // namespace piletest
