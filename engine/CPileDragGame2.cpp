#include "engine/CPileDragGame2.h"

#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/RuleHelpers.h"

namespace {

enum : int16_t { kKing = 13 };

// Calls visit(pile, index, toPile, toIndex) for every face-up card of the
// play piles, bottom up, that has a destination.
template <typename Visit>
void ForEachMovableFaceUpCard(CGame* game, Visit visit) {
  for (int16_t p = 2; p < game->firstFoundation; p++) {
    CPile* pile = game->piles[p];
    for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
      if (pile->IsCardFaceUp(i) != 1) continue;
      int16_t toPile = 0, toIndex = 0;
      if (game->FindMoveFor(p, i, &toPile, &toIndex)) visit(p, i, toPile, toIndex);
    }
  }
}

}  // namespace

int16_t CPileDragGame2::CountMoves() {
  int16_t moves = 0;
  ForEachMovableFaceUpCard(this, [&](int16_t, int16_t, int16_t, int16_t) { moves++; });
  return moves;
}

void CPileDragGame2::ShowHints() {
  ForEachMovableFaceUpCard(this, [&](int16_t p, int16_t i, int16_t toPile, int16_t) {
    int16_t kind = toPile >= firstFoundation ? kHintFoundation : kHintOntoCard;
    // A king already at the bottom of a tableau pile.
    if (i == 1 && RankOfCard(this, p, i) == kKing && p != wasteIndex) kind = kHintEmptyPile;
    gHiliteList.Add(p, i, kind);
  });
  gHiliteList.HiliteAll();
}
