// The player's options the engine reads, and the saving of the current
// player; the shell's player data owns and defines them.
#pragma once

#include <cstdint>

extern uint8_t gAnimationOption;
extern uint8_t gAutoPlayOption;
extern uint8_t gEventSoundsOn;
extern uint8_t gRandomGameTypeOption;
extern uint8_t gScoreBoxOption;
extern uint8_t gSpecialDeck;
extern uint8_t gWinnableOnlyOption;

// Writes the current player (and with it the deal in progress).
void SaveCurrentPlayer();
