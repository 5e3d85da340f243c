/*
 * Hands the red-black safety test to the shared foundation helper.
 */
#include "engine/CSmartAutoPlayRedBlackGame.h"

#include "engine/RuleHelpers.h"

int32_t CSmartAutoPlayRedBlackGame::SafeToAutoPlay(int16_t pile, int16_t index) {
  return SafeNearLowestFoundation(this, pile, index);
}
