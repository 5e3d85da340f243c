/*
 * Setters for a card slot's record, drawing through the shared DrawCard routine, and hit and
 * overlap tests against the slot's rectangle. Set changes what the slot shows but never its
 * rectangle.
 */
#include "engine/CCard.h"

#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"

void CCard::SetAll(int16_t newRank, int16_t newSuit, const WIBRect* newRect,
                   uint8_t newFaceUp) {
  rank = newRank;
  suit = newSuit;
  rect = *newRect;
  faceUp = newFaceUp;
}

void CCard::Set(int16_t newRank, int16_t newSuit, uint8_t newFaceUp, uint8_t draw) {
  rank = newRank;
  suit = newSuit;
  faceUp = newFaceUp;
  if (draw) Draw();
}

void CCard::SetRect(const WIBRect* newRect) { rect = *newRect; }

void CCard::GetRect(WIBRect* out) const { *out = rect; }

void CCard::Draw() { ::DrawCard(rank, suit, &rect, faceUp); }

void CCard::DrawVariant(int16_t variant) {
  gDrawCommand.variant = variant;
  Draw();
  // The variant is reset to 2 whatever it was before the call.
  gDrawCommand.variant = 2;
}

int CCard::Contains(const WIBPoint* where) const {
  // A point on the bottom or right edge counts as outside.
  return rect.top <= where->v && where->v < rect.bottom &&
         rect.left <= where->h && where->h < rect.right;
}

int16_t CCard::OverlapArea(const WIBRect* r) const {
  int top = rect.top > r->top ? rect.top : r->top;
  int left = rect.left > r->left ? rect.left : r->left;
  int bottom = rect.bottom < r->bottom ? rect.bottom : r->bottom;
  int right = rect.right < r->right ? rect.right : r->right;
  // For rect {0, 0, 150, 108} and r {100, 50, 200, 200}, the shared part is top 100, left 50,
  // bottom 150, right 108, so the area is 58 * 50 = 2900.
  if (bottom <= top || right <= left) return 0;
  return static_cast<int16_t>((right - left) * (bottom - top));
}
