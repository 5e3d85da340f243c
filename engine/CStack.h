// A squared-up pile: only the top card shows, over a thick side that grows
// one pixel up and right for every five cards.  Klondike's waste pile is one;
// the decks and foundations derive from it.
#pragma once

#include "engine/CPile.h"

class CStack : public CPile {
 public:
  void IPile(const WIBRect* rect, int16_t dh, int16_t dv, int16_t capacity) override;
  void SetPosition(const WIBRect* rect, int16_t dh, int16_t dv, int16_t n,
                   uint8_t create) override;
  void SetArea(int16_t dh, int16_t dv, int16_t columns, int16_t rows) override;
  int16_t Squeeze() override;
  void Relayout() override;
  void Draw() override;
  // The extent of a full stack, whatever the count.
  void GetBounds(WIBRect* out) override;
  void InvalidateCard(int16_t i) override;
  void InvalidateCard2(int16_t i) override;
  void DrawCardHilited(int16_t i, int16_t kind) override;
  void DrawCard(int16_t i) override;
  void GetCardVisibleRegion(int16_t i, WIBRegion* region) override;
  void AddCard(int16_t rank, int16_t suit, uint8_t faceUp, uint8_t draw) override;
  void RemoveTopCard(int16_t* rank, int16_t* suit, uint8_t drawTop,
                     uint8_t drawSlot) override;
  int16_t CardIndexAt(const WIBPoint* where) override;

 protected:
  // Gives slots 1..capacity their stepped rectangles from rect; false when a
  // slot has no record.
  bool LayStepped(const WIBRect* rect);
};
