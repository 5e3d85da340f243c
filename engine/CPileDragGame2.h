// A game whose face-up sub-piles move together: hints show every card of a
// run that could move, and a king already at the bottom of a tableau pile
// is shown as going to an empty pile.  Klondike's base.
#pragma once

#include "engine/CSmartAutoPlayRedBlackGame.h"

class CPileDragGame2 : public CSmartAutoPlayRedBlackGame {
 public:
  // The number of face-up cards of the play piles that have a destination.
  int16_t CountMoves() override;
  void ShowHints() override;
};
