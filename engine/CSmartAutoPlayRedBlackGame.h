// Automatic play that sends a card home only when no card of the other
// colour could still want it: its rank is at most two above the lowest
// foundation, or it is an ace or a two.  FreeCell and Klondike's base.
#pragma once

#include "engine/CGame.h"

class CSmartAutoPlayRedBlackGame : public CGame {
 public:
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;
};
