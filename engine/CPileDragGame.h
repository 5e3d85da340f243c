// Hints for every card of a run that could move, by the kind of its
// destination (no class of this kind is dealt).
#pragma once

#include "engine/CGame.h"

class CPileDragGame : public CGame {
 public:
  int16_t CountMoves() override;
  void ShowHints() override;
};
