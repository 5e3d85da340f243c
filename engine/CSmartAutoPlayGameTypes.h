// Three further automatic-play safety tests (no class of these kinds is
// dealt): as the red-black test; one rank above the lowest foundation; and
// only when the move is the last one left.
#pragma once

#include "engine/CGame.h"

class CSmartAutoPlayGameType1 : public CGame {
 public:
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;
};

class CSmartAutoPlayGameType2 : public CGame {
 public:
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;
};

class CSmartAutoPlayGameType3 : public CGame {
 public:
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;
};
