// The player's option switches as the running program reads them.  Applying
// a player copies its record's fields here, saving it copies them back; until
// a player is applied the score box and the inverted Shift highlight are off.
#include "shell/Players.h"

uint8_t gSoundOn = 1;
uint8_t gMusicOn = 1;
uint8_t gSidePanelOption = 1;
uint8_t gHandCursorOption = 0;
uint8_t gAnimationOption = 1;
uint8_t gAutoPlayOption = 1;
uint8_t gResultsDialogOption = 1;
uint8_t gScoreBoxOption = 0;
uint8_t gWinnableOnlyOption = 0;
uint8_t gInvertShiftHilite = 0;
uint8_t gConfirmAbandonOption = 1;
uint8_t gRandomGameTypeOption = 0;
uint8_t gEventSoundsOn = 1;
int32_t gMusicNoPause = 1;
int32_t gUseMusicCommand = 0;
char gMusicCommandLine[256] = "";

// Set when a player is applied: 1 while the player's name selects the
// special deck.
uint8_t gSpecialDeck = 0;
