/*
 * Lays a squared-up pile's slots on nearly one rectangle, stepping each fifth slot by one pixel,
 * and draws it through the global draw command in stack mode. The fan, area and squeeze calls do
 * nothing, so the layout never changes with the count. Only the top card is drawn or hit, and any
 * card change redraws the pile's whole bounds.
 */
#include "engine/CStack.h"

#include <new>

#include "engine/PileServices.h"
#include "framework/ErrorCode.h"

namespace {

// Every fifth slot lies one pixel further up and right.
void StepRect(int16_t i, WIBRect* r) {
  // Steps build up on r across the loop: slots 1 to 4 keep the start rectangle, slots 5 to 9 lie
  // one pixel up and right, and slot 10 two.
  if (i % 5 != 0) return;
  r->top--;
  r->left++;
  r->bottom--;
  r->right++;
}

}  // namespace

void CStack::IPile(const WIBRect* rect, int16_t newDh, int16_t newDv, int16_t newCapacity) {
  FreeCards();
  // The capacity is kept within 0..kMaxCards before any slot is made.
  if (newCapacity > kMaxCards) newCapacity = kMaxCards;
  if (newCapacity < 0) newCapacity = 0;
  nominalDh = newDh;
  nominalDv = newDv;
  count = 0;

  WIBRect r = *rect;
  for (int16_t i = 1; i <= newCapacity; i++) {
    CCard* card = new (std::nothrow) CCard;
    if (!card) {
      DebugPrintf("Couldn't allocate CCard!");
      // Returns without drawing; the slots made before this one keep their records.
      return;
    }
    StepRect(i, &r);
    card->SetRect(&r);
    slots[i] = card;
    capacity = i;
  }
  Draw();
}

bool CStack::LayStepped(const WIBRect* rect) {
  WIBRect r = *rect;
  for (int16_t i = 1; i <= capacity; i++) {
    if (!slots[i]) {
      DebugPrintf("Couldn't create cards!");
      return false;
    }
    StepRect(i, &r);
    slots[i]->SetRect(&r);
  }
  return true;
}

void CStack::SetPosition(const WIBRect* rect, int16_t newDh, int16_t newDv, int16_t n,
                         uint8_t create) {
  if (create) {
    IPile(rect, newDh, newDv, n);
    return;
  }
  nominalDh = newDh;
  nominalDv = newDv;
  // Without create only the rectangles move; the cards and the count stay and nothing is redrawn.
  LayStepped(rect);
}

// A stack takes no area and never fans, so Squeeze reports no change and Relayout has nothing to
// redo.
void CStack::SetArea(int16_t, int16_t, int16_t, int16_t) {}

int16_t CStack::Squeeze() { return 0; }

void CStack::Relayout() {}

void CStack::Draw() {
  gDrawCommand.pile = this;
  gDrawCommand.mode = kDrawStack;
  UpdateTarget();
}

// Spans slot 1 to slot capacity, so a 10-slot stack reaches two pixels further up and right than a
// single card.
void CStack::GetBounds(WIBRect* out) {
  WIBRect last{};
  GetCardRect(1, out);
  GetCardRect(capacity, &last);
  out->Union(last);
}

// Any card's change repaints the pile's whole bounds.
void CStack::InvalidateCard(int16_t) { RedrawBounds(); }

void CStack::InvalidateCard2(int16_t) { RedrawBounds2(); }

// Only the top card is ever drawn; calls for buried cards do nothing.
void CStack::DrawCardHilited(int16_t i, int16_t kind) {
  if (i == count) CPile::DrawCardHilited(i, kind);
}

void CStack::DrawCard(int16_t i) {
  if (i == count) CPile::DrawCard(i);
}

// Whatever card is asked for, the visible region is the top card's rounded rectangle; with no
// cards that is slot 1's place.
void CStack::GetCardVisibleRegion(int16_t, WIBRegion* region) {
  WIBRoundRect shape{};
  GetCardRect(count, &shape.rect);
  shape.ovalHeight = gCardCornerRadius;
  shape.ovalWidth = gCardCornerRadius;
  region->Set(shape);
}

void CStack::AddCard(int16_t rank, int16_t suit, uint8_t faceUp, uint8_t draw) {
  // The base adds the card without drawing, and the whole stack is then drawn in one command.
  CPile::AddCard(rank, suit, faceUp, 0);
  if (draw) Draw();
}

void CStack::RemoveTopCard(int16_t* rank, int16_t* suit, uint8_t drawTop, uint8_t) {
  if (count <= 0) {
    *rank = 0;
    *suit = 0;
    return;
  }
  CCard* top = slots[count];
  *rank = top->rank;
  *suit = top->suit;
  // The record is reset in place rather than freed, so the slot stays for the next card; drawSlot
  // is not used.
  top->Set(0, 0, 1, 0);
  count--;
  if (drawTop) Draw();
}

int16_t CStack::CardIndexAt(const WIBPoint* where) {
  // An empty stack answers 0 for a point on slot 1; otherwise only the top card can be hit, and a
  // miss answers -1.
  if (count == 0) return (slots[1] && slots[1]->Contains(where)) ? 0 : -1;
  return slots[count]->Contains(where) ? count : -1;
}
