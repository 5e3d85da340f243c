// Stand-ins for what the game object, the deal and the moves use from parts
// of the program that are not built yet.  Each does nothing visible and
// reports nothing false; each goes when its owner's code arrives, named in
// its comment.
#include <cstring>

#include "engine/CCardList.h"
#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/CursorServices.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/PlayerServices.h"
#include "engine/SoundServices.h"
#include "engine/UndoServices.h"
#include "framework/StringResources.h"
#include "framework/WIBDate.h"


// --- score box, won-seed lists, saved deal state ------------------------------------
// Replaced by the score box and the saved deal state; until then no score box
// is drawn, no seed is kept and a deal is not written.

int16_t gScoreBoxLeft = 0;
int16_t gScoreBoxTop = 0;
void CGame::UpdateScore() {}
void CGame::DrawScoreBox() {}
void CGame::DrawNumberBox(int16_t) {}
void CGame::DrawSidePanel(uint8_t) {}
void CGame::AppendRandSeed() {}
void CGame::SaveGameState() {}
void CGame::RestoreGameState() {}
int16_t IsSeedNew(int16_t, uint32_t) { return 0; }

// --- the player's record and options ---------------------------------------------------------
// Replaced by the players: the options a new player has, no statistics yet,
// the deal's time and undo count kept here.

namespace {
uint32_t gStandInDealSeconds = 0;
int16_t gStandInFrozenScore = 0;
}  // namespace
void SaveCurrentPlayer() {}
uint32_t PlayerPlayedCount(int16_t) { return 0; }
uint32_t PlayerWonListPlayedCount(int16_t) { return 0; }
uint32_t GetPlayerDealSeconds() { return gStandInDealSeconds; }
void SetPlayerDealSeconds(uint32_t seconds) { gStandInDealSeconds = seconds; }
void SetPlayerDealUndos(uint32_t undos) {
  AddPlayerDealUndos(static_cast<int32_t>(undos) - static_cast<int32_t>(GetPlayerDealUndos()));
}
int16_t PlayerBackgroundKind() { return 4; }
int16_t GetPlayerFrozenScore() { return gStandInFrozenScore; }
void SetPlayerFrozenScore(int16_t score) { gStandInFrozenScore = score; }

// --- the saved deal and challenges -------------------------------------------------------------
// Replaced by the saved game: until then no deal is saved.

uint8_t gChallengeActive = 0;
const char* SavedDealTitle() { return "No Game"; }
uint16_t SavedDealGameType() { return kKlondikeGameType; }
uint32_t SavedDealSeed() { return 0; }
uint8_t SavedDealWon() { return 0; }
uint8_t SavedDealFromWonList() { return 0; }
