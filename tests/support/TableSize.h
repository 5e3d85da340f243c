// Puts the table at one of the window sizes without touching any window:
// gWindowSize and the window and card sizes the layouts read.
#pragma once

#include <cstdint>

namespace qeltest {

// Sets gWindowSize to code (1..7) and the window and card sizes to that
// size's.
void UseTableSize(int16_t code);

}  // namespace qeltest
