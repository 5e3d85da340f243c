// FreeCell: all 52 cards dealt face up into eight columns, four free cells
// of one card each, four foundations built up by suit from the ace.  Columns
// build down in alternating colours; a run moves together when enough free
// cells and empty columns exist to move it one card at a time.
//
// Piles: 1 the deck (empty during play), 2..9 the columns, 10..13 the free
// cells, 14..17 the foundations (spades, diamonds, hearts, clubs).
#pragma once

#include <cstdint>

#include "engine/RuleMixins.h"

class CFreeCell : public CSmartAutoPlayRedBlackGame {
 public:
  enum : int16_t {
    kDeck = 1,
    kFirstColumn = 2,
    kLastColumn = 9,
    kFirstCell = 10,
    kLastCell = 13,
    kFirstFoundation = 14,
    kLastFoundation = 17,
    kNumPiles = 17,
  };

  // The cards pile p can hold; 0 for a pile the game lacks.
  static int16_t PileCapacity(int16_t pile);

  void ITheGame(uint8_t fromSaved) override;
  void Deal() override;
  void LayoutPiles(uint8_t create) override;
  int32_t ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                    int16_t toIndex) override;
  void ShowHints() override;
  void HandleMouseDown(WIBPoint* where) override;
};
