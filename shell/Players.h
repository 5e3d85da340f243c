// The player's options as the running program reads them.
#pragma once

#include <cstdint>

// Move and flip animation on (1) or off (0).
extern uint8_t gAnimationOption;

// 1 while the current player's name selects the special deck.
extern uint8_t gSpecialDeck;

// Automatic play to the foundations.
extern uint8_t gAutoPlayOption;
// Deal only seeds from the won-seed list.
extern uint8_t gWinnableOnlyOption;
// A random game type for every fresh deal.
extern uint8_t gRandomGameTypeOption;

// Writes the current player (and with it the deal in progress).
void SaveCurrentPlayer();

// The playable cards show while Shift is up, and hide while it is held.
extern uint8_t gInvertShiftHilite;
