// Stand-ins for what the table drawing uses from parts of the program that
// are not built yet.  Each does nothing visible and reports nothing; each
// goes when its owner's code arrives.
#include <cstdint>

#include "engine/PlayerServices.h"

// Replaced by the start-up, which sets it to 8 before any view is made.
int16_t gOffscreenDepth = 8;

// Replaced by the player's settings: the normal deck.
uint8_t gSpecialDeck = 0;
