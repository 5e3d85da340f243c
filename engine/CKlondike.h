// Klondike: seven tableau piles built down in alternating colours, a stock
// turned three cards at a time onto the waste and recycled without limit,
// four foundations built up by suit from the ace.
//
// Piles: 1 the stock, 2..8 the tableau, 9 the waste, 10..13 the foundations
// (spades, clubs, diamonds, hearts).
#pragma once

#include <cstdint>

#include "engine/CPileDragGame2.h"

class CKlondike : public CPileDragGame2 {
 public:
  enum : int16_t {
    kStock = 1,
    kFirstTableau = 2,
    kLastTableau = 8,
    kWaste = 9,
    kFirstFoundation = 10,
    kLastFoundation = 13,
    kNumPiles = 13,
  };

  // The cards pile p can hold; 0 for a pile the game lacks.
  static int16_t PileCapacity(int16_t pile);

  void ITheGame(uint8_t fromSaved) override;
  void LayoutPiles(uint8_t create) override;
  void Deal() override;
  int32_t ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                    int16_t toIndex) override;
  void ClickStock(uint8_t animate) override;
  void HandleMouseDown(WIBPoint* where) override;
  void PullCardToTop(WIBPoint* where) override;
  void MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                int16_t toPile, uint8_t flip, int16_t kind) override;
  void MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                 int16_t toPile, int16_t kind) override;
  int32_t SafeToAutoPlay(int16_t pile, int16_t index) override;

  // 1 after a move, 0 after the deal and a recycle; read by nothing.
  uint8_t movedSinceRecycle = 0;
};
