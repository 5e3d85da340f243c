// Stand-ins for what the table drawing uses from parts of the program that
// are not built yet.  Each does nothing visible and reports nothing; each
// goes when its owner's code arrives.
#include <cstdint>

#include "engine/CGame.h"
#include "shell/Players.h"
#include "shell/dialogs/CursorChoice.h"

// Replaced by the start-up, which sets it to 8 before any view is made.
int16_t gOffscreenDepth = 8;

// Replaced by the game class; until then there is never a current game, so
// none of its operations is reached.
CGame* gGame = nullptr;
CGame::~CGame() = default;
void CGame::DrawGame() {}
void CGame::LayoutPiles(uint8_t) {}
void CGame::SqueezeAllPiles() {}
void CGame::DrawNumberBox(int16_t) {}

// Replaced by the game class, which keeps the current game type (the
// preferences' default is 12).
uint16_t gGameType = 12;

// Replaced by the player's settings: the normal deck.
uint8_t gSpecialDeck = 0;

// Replaced by the cursor choice; until then the cursor stays as it is.
void SpinBusyCursor() {}
