// One card position on the table: a pile slot's record.
//
// A slot keeps its record (and so its rectangle) for the life of the pile;
// moving a card between piles copies rank, suit and face flag into a slot of
// the other pile.  Rank 0 and suit 0 mean "no card".
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

class CCard {
 public:
  int16_t rank = 0;   // 1 ace .. 13 king; 0 = no card
  int16_t suit = 0;   // 1 spades, 2 clubs, 3 diamonds, 4 hearts; 0 = no card
  WIBRect rect{};     // where the card is drawn, table coordinates
  uint8_t faceUp = 0; // 1 face up, 0 face down

  void SetAll(int16_t rank, int16_t suit, const WIBRect* rect, uint8_t faceUp);
  // Sets rank, suit and face flag; draws the card when draw is non-zero.
  void Set(int16_t rank, int16_t suit, uint8_t faceUp, uint8_t draw);
  void SetRect(const WIBRect* rect);
  void GetRect(WIBRect* out) const;

  // Draws the card into the draw command's current target view.
  void Draw();
  // Draws one of the card sheet's renderings (2 normal, 0 and 1 highlighted)
  // and leaves the draw command's variant at normal.
  void DrawVariant(int16_t variant);

  // 1 when the point lies in the card's half-open rectangle.
  int Contains(const WIBPoint* where) const;
  // Area of the card's rectangle shared with r; 0 when they do not meet.
  int16_t OverlapArea(const WIBRect* r) const;
};
