// Stand-ins for what the undo history, the highlight list and the play clock
// use from parts of the program that are not built yet.  Each does nothing
// visible and reports nothing false; each goes when its owner's code
// arrives, named in its comment.
#include "engine/UndoServices.h"

#include "engine/DialogServices.h"
#include "framework/Random.h"

namespace {

// Replaced by the player table (gCurrentPlayer): the fields of the player
// record the undo history reaches.  There is no player
// until the players exist, so these stay unused in a run.
struct StandInPlayer {
  bool present = false;
  int16_t undoID = -1;
  uint32_t dealUndos = 0;
} gStandInPlayer;

}  // namespace

int HaveCurrentPlayer() { return gStandInPlayer.present ? 1 : 0; }
int16_t GetPlayerUndoID() { return gStandInPlayer.present ? gStandInPlayer.undoID : -1; }
void SetPlayerUndoID(int16_t id) {
  if (gStandInPlayer.present) gStandInPlayer.undoID = id;
}
void AddPlayerDealUndos(int32_t delta) {
  if (!gStandInPlayer.present) return;
  if (delta < 0 && uint32_t(-delta) > gStandInPlayer.dealUndos) {
    gStandInPlayer.dealUndos = 0;
  } else {
    gStandInPlayer.dealUndos += uint32_t(delta);
  }
}
uint32_t GetPlayerDealUndos() { return gStandInPlayer.dealUndos; }

// Tests make the stand-in player present (replaced with the player table).
void StandInSetPlayer(bool present, int16_t undoID) {
  gStandInPlayer = StandInPlayer();
  gStandInPlayer.present = present;
  gStandInPlayer.undoID = undoID;
}

// Replaced by the preferences file, which opens it at start-up; until then it
// stays closed and the history is not stored.
WIBKeyFile gPrefsFile;

// Replaced by the dialog kit's UniqueResourceID.
int16_t UniqueResourceID(int32_t type) {
  int16_t id;
  do {
    id = int16_t(Random(32767));
  } while (gPrefsFile.Exists(type, id) == 0);
  return id;
}
