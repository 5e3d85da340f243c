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

// A save of the player's data.  Everything written from its beginning to its
// end reaches the preferences file together, or -- when a write fails or the
// program is stopped before the end -- none of it does.  Saves nest: the
// outermost end writes, and tells the player once when it fails.  The end
// answers 0, or the error that failed the save.
void BeginPlayerSave();
int32_t EndPlayerSave();

// A save for the length of a scope.
class PlayerSave {
 public:
  PlayerSave() { BeginPlayerSave(); }
  ~PlayerSave() { EndPlayerSave(); }
  PlayerSave(const PlayerSave&) = delete;
  PlayerSave& operator=(const PlayerSave&) = delete;
};
