/*
 * Copies one row of kWindowSizes into the size globals; code is 1-based, so code 1 reads row 0.
 */
#include "support/TableSize.h"

#include "shell/QELWindow.h"

namespace qeltest {

void UseTableSize(int16_t code) {
  const WindowSizeInfo& size = kWindowSizes[code - 1];
  gWindowSize = code;
  gWindowWidth = size.width;
  gWindowHeight = size.height;
  gCardWidth = size.cardWidth;
  gCardHeight = size.cardHeight;
}

}  // namespace qeltest
