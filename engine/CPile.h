// An ordered pile of card slots: layout, fan and squeeze, hit tests and
// drawing through the global draw command.
//
// Card 1 is the bottom card and card `count` the top card.  Index 0 stands for
// the empty pile's place (slot 1's rectangle) in hit tests and rectangles.
// Every drawing operation addresses the draw command's current target view
// (gDrawCommand.view) unless it says otherwise; copies to the screen go to
// the main window.
#pragma once

#include <cstdint>

#include "engine/CCard.h"
#include "framework/WIBRect.h"
#include "framework/WIBRegion.h"

// Set while the main window runs a pending full redraw of the table; a
// relayout then takes the fan the layout asks for exactly.
extern uint32_t gFullRedrawRunning;

// Result of CPile::OverlapWithRect: the overlap area with the dragged
// rectangle and the index of the card it was measured against (0 for an
// empty pile); {-1, -1} when the pile cannot take part.
struct PileOverlap {
  int16_t area;
  int16_t index;
};

class CPile {
 public:
  enum : int16_t { kMaxCards = 104 };

  CPile();
  virtual ~CPile();

  CPile(const CPile&) = delete;
  CPile& operator=(const CPile&) = delete;

  // Makes `capacity` slots stepping (dh, dv) from rect, then draws the pile.
  virtual void IPile(const WIBRect* rect, int16_t dh, int16_t dv, int16_t capacity);
  // Lays slots 1..n out from rect; with create set the slots are made first.
  virtual void SetPosition(const WIBRect* rect, int16_t dh, int16_t dv, int16_t n,
                           uint8_t create);
  // The room the pile may fill: a card plus (columns-1) x dh by (rows-1) x dv.
  virtual void SetArea(int16_t dh, int16_t dv, int16_t columns, int16_t rows);
  // Fits the fan into the area; 1 when it changed (and the pile was redrawn).
  virtual int16_t Squeeze();
  // Re-lays and redraws the pile after its fan changed.
  virtual void Relayout();
  virtual void Draw();
  virtual void DrawTop();
  virtual void GetBounds(WIBRect* out);
  virtual void InvalidateCard(int16_t i);
  virtual void InvalidateCard2(int16_t i);
  virtual void DrawEmptyFrame();
  virtual void DrawCardHilited(int16_t i, int16_t kind);
  virtual void DrawCard(int16_t i);
  virtual void GetCardVisibleRegion(int16_t i, WIBRegion* region);
  virtual void AddCard(int16_t rank, int16_t suit, uint8_t faceUp, uint8_t draw);
  virtual void RemoveTopCard(int16_t* rank, int16_t* suit, uint8_t drawTop,
                             uint8_t drawSlot);
  virtual int16_t CardIndexAt(const WIBPoint* where);
  virtual PileOverlap OverlapWithRect(const WIBRect* r);
  virtual void GetCard(int16_t i, int16_t* rank, int16_t* suit);

  int16_t GetNumCards() const { return count; }
  void GetCardRect(int16_t i, WIBRect* out) const;
  void GetBaseRect(WIBRect* out) const;
  void InvalidatePile();
  void RedrawBounds();
  void RedrawBounds2();
  void DrawPile();
  void FlipAnimation();
  int16_t FlashCard(int16_t i);
  void Shuffle();

  // Access for the game's rules, moves and saved deals.
  int16_t GetCapacity() const { return capacity; }
  // The slot's record (1..capacity), null for any other index.
  CCard* GetCardRecord(int16_t i) const;
  // 1 when card i (1..count) lies face up.
  uint8_t IsCardFaceUp(int16_t i) const;
  // Sets the card count directly (restoring a saved deal); kept within
  // 0..capacity.
  void SetNumCards(int16_t n);
  void GetCurrentFan(int16_t* outDh, int16_t* outDv) const;
  void GetNominalFan(int16_t* outDh, int16_t* outDv) const;
  void GetArea(int16_t* outWidth, int16_t* outHeight) const;

 protected:
  // Pushes the view's mask minus card above's rounded shape, so that drawing
  // card i leaves the card lying on it untouched.
  void PushMaskBelowCard(int16_t above);
  void PopMask();
  // Frees every card record.
  void FreeCards();

  WIBRegion workRegion;
  int16_t count = 0;
  int16_t capacity = 0;
  CCard* slots[kMaxCards + 1] = {};
  int16_t dh = 0, dv = 0;                  // current fan
  int16_t areaWidth = 0, areaHeight = 0;   // 0 = no area set
  int16_t nominalDh = 0, nominalDv = 0;    // the fan the layout asked for
};
