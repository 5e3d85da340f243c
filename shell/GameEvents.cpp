// What the main window hands to the current game and to the play clock and
// highlight list, and the game part of the start of event handling: the
// first deal.
#include <cstring>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "shell/QELWindow.h"
#include "shell/StandInsWindow.h"
#include "shell/dialogs/DialogKit.h"

namespace {

const char kNoSavedGame[] = "No Game";

}  // namespace

// --- mouse ---------------------------------------------------------------------
//
// The drags read the pointer from gLastMousePoint, which the window's press
// and motion handlers set from the event just before they call these.

void GameHandleMouseDown(WIBPoint point) {
  if (gGame) gGame->HandleMouseDown(&point);
}

void GamePullCardToTop(WIBPoint point) {
  if (gGame) gGame->PullCardToTop(&point);
}

void GameTrackCardDrag(WIBPoint) {
  if (gGame) gGame->TrackCardDrag();
}

void GameEndCardDrag(WIBPoint) {
  if (gGame) gGame->EndCardDrag();
}

void GameTrackCardsDrag(WIBPoint) {
  if (gGame) gGame->TrackCardsDrag();
}

void GameEndCardsDrag(WIBPoint) {
  if (gGame) gGame->EndCardsDrag();
}

void GameAdjustCursor(WIBPoint point) {
  if (gGame) gGame->AdjustCursor(&point);
}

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
