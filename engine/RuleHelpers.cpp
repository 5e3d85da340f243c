/*
 * Rule queries over a CGame's piles, with piles and cards numbered from 1. RankOfCard and
 * LowestFoundationRank read top ranks, and SafeNearLowestFoundation compares them.
 */
#include "engine/RuleHelpers.h"

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"

bool IsAlternatingDescendingRun(CPile* pile, int16_t fromIndex) {
  bool valid = true;
  // Every adjacent pair is tested and the loop never stops early; one failed pair makes the result
  // false.
  for (int16_t i = fromIndex; i < pile->GetNumCards(); i++) {
    int16_t rank = 0, suit = 0, aboveRank = 0, aboveSuit = 0;
    pile->GetCard(i, &rank, &suit);
    pile->GetCard(static_cast<int16_t>(i + 1), &aboveRank, &aboveSuit);
    if (!BuildsDownAlternating(aboveRank, aboveSuit, rank, suit)) valid = false;
  }
  return valid;
}

int32_t FreeCellRunLimit(int16_t emptyCells, int16_t emptyColumns) {
  int32_t limit = emptyCells + 1;
  // Each empty column doubles the limit: 2 cells and 1 column give (2 + 1) x 2 = 6, and no columns
  // give cells + 1.
  for (int16_t i = 0; i < emptyColumns; i++) limit *= 2;
  return limit;
}

int16_t LowestFoundationRank(CGame* game) {
  int16_t lowest = 1000;
  for (int16_t f = game->firstFoundation; f < game->firstFoundation + game->numFoundations; f++) {
    CPile* pile = game->GetPile(f);
    if (!pile) continue;
    int16_t rank = 0, suit = 0;
    pile->GetCard(pile->GetNumCards(), &rank, &suit);
    // An empty pile counts as rank 0, whatever GetCard wrote.
    if (pile->GetNumCards() == 0) rank = 0;
    if (rank < lowest) lowest = rank;
  }
  return lowest;
}

int32_t SafeNearLowestFoundation(CGame* game, int16_t pile, int16_t index) {
  const int16_t rank = RankOfCard(game, pile, index);
  // For example, with the lowest foundation at 3, ranks up to 5 are safe.
  return (rank <= LowestFoundationRank(game) + 2 || rank <= 2) ? 1 : 0;
}

int16_t HintKindFor(CGame* game, int16_t toPile, int16_t toIndex) {
  if (toPile >= game->firstFoundation) return kHintFoundation;
  // An index above 1 means the card lands on another card.
  return toIndex > 1 ? kHintOntoCard : kHintEmptyPile;
}

int16_t RankOfCard(CGame* game, int16_t pile, int16_t index) {
  CPile* p = game->GetPile(pile);
  // A missing pile gives rank 0.
  if (!p) return 0;
  int16_t rank = 0, suit = 0;
  p->GetCard(index, &rank, &suit);
  return rank;
}
