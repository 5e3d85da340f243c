// Starting a deal and the win check: the new-game operation disposes of the
// current game, chooses the name and seed, builds the game of that name,
// deals it (or restores the player's saved deal), titles the window and
// saves the player; the win check runs on every tick of a deal in progress.
#pragma once

#include <cstdint>

// 1 from the start of a deal until it is won or abandoned.
extern uint8_t gGameInProgress;
// The deal is won.
extern uint8_t gGameWon;
// Set to 0 for every deal; read by the statistics and the change of type.
extern uint8_t gDealCountsAsWon;
// Set to 1 for every deal; read by the pull operation.
extern uint8_t gPullMarksDeal;
// Set to 0 for every deal; the side panel is drawn only while it is 1.
extern uint8_t gSidePanelShown;

// resume 1 continues the player's saved deal; replay 1 deals the current
// seed again; (0, 0) deals a fresh game.
void NewGame(uint8_t resume, uint8_t replay);
// Keeps the score box current and, at the full count, records the win and
// deals the next game.
void CheckForWin();

// The main window's title for the deal now starting (alreadyCounted 0) into
// out, which holds at least 264 bytes; out is left alone without a game name.
void BuildWindowTitle(char* out, int32_t alreadyCounted);
void SetWindowTitle();
// The string (818-821) of the ordinal ending of n: 819 "st" for 1, 21, ...;
// 820 for 2, 821 for 3; 818 for the rest and for 11 to 19 of every hundred.
int16_t TitleOrdinalString(uint32_t n);

// base + a random number below n, from a generator reseeded by the clock.
int16_t RandomSoundID(int16_t base, uint16_t n);
// The win or loss sound, when event sounds are on.
void PlayGameOverSound();

// The game object of that name: "FreeCell" builds FreeCell, any other name
// Klondike.  Its name field is left for the caller to set.
class CGame;
CGame* MakeGameNamed(const char* name);
// Whether a game of that name is built as named: "FreeCell" or "Klondike".
bool IsGameName(const char* name);
// The game type a deal of that name is dealt under: kFreeCellGameType for
// "FreeCell", kKlondikeGameType for "Klondike" (every other type deals
// Klondike as type 12), -1 for any other name.
int16_t GameTypeNamed(const char* name);
// The cards pile p (from 1) of the game of that name can hold, as the game
// lays it out; 0 for a pile it lacks.
int16_t GamePileCapacity(const char* name, int16_t pile);
