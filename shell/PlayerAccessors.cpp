// The current player's fields as the game, the play clock and the undo
// history read and write them.  Without a current player the readers answer
// the new-player values and the writers do nothing.
#include "engine/GameServices.h"
#include "engine/UndoServices.h"
#include "shell/PlayerRecord.h"

int HaveCurrentPlayer() { return gCurrentPlayer ? 1 : 0; }

// -1 is the value a new record holds before its first save.
int16_t GetPlayerUndoID() { return gCurrentPlayer ? gCurrentPlayer->undoID : -1; }
void SetPlayerUndoID(int16_t id) {
  if (gCurrentPlayer) gCurrentPlayer->undoID = id;
}

int16_t GetPlayerSaveID() { return gCurrentPlayer ? gCurrentPlayer->saveID : -1; }
void SetPlayerSaveID(int16_t id) {
  if (gCurrentPlayer) gCurrentPlayer->saveID = id;
}

// Adds delta to the deal's undo count, stopping at zero: with 3 undos, a delta of -5 leaves 0
// rather than wrapping.
void AddPlayerDealUndos(int32_t delta) {
  if (!gCurrentPlayer) return;
  uint32_t& undos = gCurrentPlayer->dealUndos;
  // Negating in 64 bits keeps the most negative int32_t delta from overflowing before the
  // comparison.
  if (delta < 0 && uint32_t(-int64_t(delta)) > undos) {
    undos = 0;
  } else {
    // A negative delta converts to its 2^32 complement, so the unsigned sum wraps to the
    // difference: 5 undos and a delta of -2 give 3.
    undos += uint32_t(delta);
  }
}
uint32_t GetPlayerDealUndos() { return gCurrentPlayer ? gCurrentPlayer->dealUndos : 0; }
void SetPlayerDealUndos(uint32_t undos) {
  if (gCurrentPlayer) gCurrentPlayer->dealUndos = undos;
}

namespace {
// Guards the index into the per-type statistics arrays; a type outside 0..kNumGameTypes-1 reads as
// 0.
bool ValidType(int16_t type) { return type >= 0 && type < kNumGameTypes; }
}  // namespace

uint32_t PlayerPlayedCount(int16_t type) {
  return gCurrentPlayer && ValidType(type) ? gCurrentPlayer->stats.played[type] : 0;
}
uint32_t PlayerWonListPlayedCount(int16_t type) {
  return gCurrentPlayer && ValidType(type) ? gCurrentPlayer->stats.wonListPlayed[type] : 0;
}

uint32_t GetPlayerDealSeconds() { return gCurrentPlayer ? gCurrentPlayer->dealSeconds : 0; }
void SetPlayerDealSeconds(uint32_t seconds) {
  if (gCurrentPlayer) gCurrentPlayer->dealSeconds = seconds;
}

// 4 is the random background kind that a new player record starts with.
int16_t PlayerBackgroundKind() { return gCurrentPlayer ? gCurrentPlayer->backgroundKind : 4; }

int16_t GetPlayerFrozenScore() { return gCurrentPlayer ? gCurrentPlayer->frozenScore : 0; }
void SetPlayerFrozenScore(int16_t score) {
  if (gCurrentPlayer) gCurrentPlayer->frozenScore = score;
}
