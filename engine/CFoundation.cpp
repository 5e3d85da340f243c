/*
 * A foundation stores a base card record: the constructor leaves its rank 0 and SetBaseCard fills
 * it. Its rank and suit reach the rules through GetBaseCard and GetCard(0), and reach the table
 * through the dimmed card Draw shows on an empty foundation.
 */
#include "engine/CFoundation.h"

#include "engine/PileServices.h"

CFoundation::CFoundation() {
  WIBRect zero{};
  baseCard.SetRect(&zero);
  baseCard.Set(0, 0, 1, 0);
}

void CFoundation::Draw() {
  CStack::Draw();
  // Rank 0, the constructor's value, means no base card is set, so nothing dimmed is drawn.
  if (count == 0 && baseCard.rank != 0) {
    WIBRect r{};
    GetCardRect(1, &r);
    ::DrawDimmedCard(baseCard.rank, baseCard.suit, &r, 1);
  }
}

void CFoundation::GetCard(int16_t i, int16_t* rank, int16_t* suit) {
  if (i == 0) {
    *rank = 0;
    *suit = baseCard.suit;
    return;
  }
  CPile::GetCard(i, rank, suit);
}

void CFoundation::SetBaseCard(int16_t rank, int16_t suit) { baseCard.Set(rank, suit, 1, 0); }

void CFoundation::GetBaseCard(int16_t* rank, int16_t* suit) const {
  *rank = baseCard.rank;
  *suit = baseCard.suit;
}
