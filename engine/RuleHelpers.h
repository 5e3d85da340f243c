// Rule pieces shared by the game types: card colours, runs built down in
// alternating colours, the longest run free cells and empty columns let
// move, and the lowest foundation.  Suits 1 and 2 are black, 3 and 4 red.
#pragma once

#include <cstdint>

class CGame;
class CPile;

// 1 when the suit is black (spades, clubs).  Every colour test compares
// whether each suit is at most 2.
inline bool IsBlackSuit(int16_t suit) { return suit <= 2; }

// 1 when the two suits have different colours.
inline bool ColoursDiffer(int16_t suitA, int16_t suitB) {
  return IsBlackSuit(suitA) != IsBlackSuit(suitB);
}

// A card goes onto a tableau card one rank higher of the other colour.
inline bool BuildsDownAlternating(int16_t rank, int16_t suit, int16_t ontoRank,
                                  int16_t ontoSuit) {
  return ColoursDiffer(suit, ontoSuit) && rank == ontoRank - 1;
}

// 1 when every card above card `fromIndex` of the pile, in order, differs in
// colour from the card below it and is one rank lower.  Every pair is
// tested; a single card is a run.
bool IsAlternatingDescendingRun(CPile* pile, int16_t fromIndex);

// The longest run that can move one card at a time through the empty free
// cells and empty columns: (emptyCells + 1) x 2^emptyColumns.
int32_t FreeCellRunLimit(int16_t emptyCells, int16_t emptyColumns);

// The smallest top rank over the game's foundations (0 for an empty one);
// 1000 when the game has no foundation.
int16_t LowestFoundationRank(CGame* game);

// The safety test of automatic play shared by the red-black games: the
// card's rank is at most two above the lowest foundation, or it is an ace
// or a two.  Ranks only: no card of the other colour can still need it.
int32_t SafeNearLowestFoundation(CGame* game, int16_t pile, int16_t index);

// The hint kind of a card whose destination FindMoveFor found: 10 onto a
// foundation, 5 onto a card of a play pile, 1 onto an empty play pile.
int16_t HintKindFor(CGame* game, int16_t toPile, int16_t toIndex);

// The rank of card `index` of pile `pile` (0 when there is no such card).
int16_t RankOfCard(CGame* game, int16_t pile, int16_t index);
