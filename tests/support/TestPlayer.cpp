#include "support/TestPlayer.h"

#include "shell/PlayerRecord.h"
#include "shell/Players.h"

namespace qeltest {

void UseBlankPlayer() {
  gPlayerTable[0] = PlayerRecord();
  gPlayerTable[0].id = gPlayerTable[0].saveID = gPlayerTable[0].undoID = -1;
  gCurrentPlayer = &gPlayerTable[0];
  gNumPlayers = 1;
  gCurrentPlayerIndex = 0;
  // Headless games have no window to show the results on.
  gResultsDialogOption = 0;
}

void DropPlayer() {
  gResultsDialogOption = 1;
  gCurrentPlayer = nullptr;
  gNumPlayers = 0;
}

}  // namespace qeltest
