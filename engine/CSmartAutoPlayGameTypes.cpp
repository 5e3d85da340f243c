/*
 * Three automatic-play safety tests; the first shares the red-black game's helper.
 */
#include "engine/CSmartAutoPlayGameTypes.h"

#include "engine/RuleHelpers.h"

int32_t CSmartAutoPlayGameType1::SafeToAutoPlay(int16_t pile, int16_t index) {
  return SafeNearLowestFoundation(this, pile, index);
}

int32_t CSmartAutoPlayGameType2::SafeToAutoPlay(int16_t pile, int16_t index) {
  // Example: a lowest foundation rank of 3 lets cards up to rank 4 play.
  return RankOfCard(this, pile, index) <= LowestFoundationRank(this) + 1 ? 1 : 0;
}

// The card is ignored: play is safe only when exactly one move is counted.
int32_t CSmartAutoPlayGameType3::SafeToAutoPlay(int16_t, int16_t) {
  return CountMoves() == 1 ? 1 : 0;
}
