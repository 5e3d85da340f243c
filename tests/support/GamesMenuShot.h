// The Games menu as the program builds it, photographed: the shot to
// compare an open Games menu of the program with, to see which game type
// it marks.
#pragma once

#include <cstdint>

#include "support/WindowShots.h"

namespace qeltest {

// The Games menu (the MENU texts of the loaded string resources, FreeCell
// and Klondike the only items that can be chosen) with the mark on game
// type `type`, popped up in this process far from the pointer (so that no
// item is lit) and photographed.
Shot GamesMenuMarking(int16_t type);

}  // namespace qeltest
