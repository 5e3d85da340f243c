// What the main window hands to the play clock and the highlight list, and
// the game part of the start of event handling: the first deal.
#include <cstring>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

namespace {

const char kNoSavedGame[] = "No Game";

}  // namespace

// --- play clock and highlights ---------------------------------------------------

void PlayClockStart() { gGameTimer.Start(); }
void PlayClockStop() { gGameTimer.Stop(); }

int16_t GetHiliteNumber() { return gHiliteList.GetHiliteNumber(); }
void SetHiliteNumber(int16_t number) { gHiliteList.SetHiliteNumber(number); }

// --- the first deal ----------------------------------------------------------------

void StartFirstGame() {
  gZeroVelocity = WIBPoint{0, 0};
  gScoreBoxGameType = 7;
  gScoringGameType = 14;
  gButtonGameType = 18;
  gGameWon = 0;
  PlayRandomClickSound();
  gHiliteList.Reset();
  gHiliteList.SetKey(' ');
  const char* title = SavedDealTitle();
  if (!title || strcmp(title, kNoSavedGame) == 0) {
    gGameType = kKlondikeGameType;
    CheckCurrentGameItem();
    NewGame(0, 0);
  } else {
    gGameType = SavedDealGameType();
    NewGame(1, 0);
  }
  gGameTimer.Reset();
}
