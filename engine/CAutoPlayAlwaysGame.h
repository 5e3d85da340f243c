// Automatic play that takes every card a foundation accepts (no class of
// this kind is dealt).
#pragma once

#include "engine/CGame.h"

class CAutoPlayAlwaysGame : public CGame {
 public:
  void Deal() override;
  void MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                int16_t toPile, uint8_t flip, int16_t kind) override;
  void MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                 int16_t toPile, int16_t kind) override;
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;
  void PullCardToTop(WIBPoint* where) override;
};
