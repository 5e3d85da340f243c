// The player table and the current player.
#include "shell/PlayerRecord.h"

PlayerRecord gPlayerTable[1];
int16_t gNumPlayers = 0;
int16_t gCurrentPlayerIndex = 0;
PlayerRecord* gCurrentPlayer = nullptr;
