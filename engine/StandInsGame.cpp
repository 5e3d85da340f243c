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
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/UndoServices.h"
#include "framework/StringResources.h"
#include "framework/WIBDate.h"
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/CursorChoice.h"


// --- dialog kit utilities -------------------------------------------------------------
// Replaced by the dialog kit's utilities of the same names.

int WindowSizeMetric() {
  switch (gWindowSize) {
    case 1: return 14;
    case 2:
    case 3: return 16;
    case 4: return 18;
    case 5: return 23;
    case 6: return 26;
    default: return 33;
  }
}

void DelayMilliseconds(uint32_t ms) {
  const uint32_t start = GetMilliseconds();
  while (static_cast<uint32_t>(GetMilliseconds() - start) < ms) {
  }
}

void GetStringResource800(int16_t n, char** out) {
  const char* text = nullptr;
  *out = nullptr;
  if (!GetIndString(800 + n, &text) || !text) return;
  *out = new char[std::strlen(text) + 1];
  std::strcpy(*out, text);
}

uint32_t PickWinnableDeal() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

void ShowPendingAlert() {}

// --- menus -------------------------------------------------------------------------------
// Replaced by the menu bar's check of the current game item; until then there
// is no Games menu.
void CheckCurrentGameItem() {}

// --- statistics and results ------------------------------------------------------------------------
// Replaced by the statistics and the results dialog.

void RecordGameResult(int16_t) {}
void FinishGame() {}
void FinishGameNotWon() {}

// --- sounds, music, cursors, backgrounds, toolbar -------------------------------------------------
// Replaced by the sound cache and music playback, the cursor choice, the
// background catalogue and the table buttons.

void MusicTick() {}
void SetHandCursor() {}
uint8_t gRandomBackgroundChosen = 0;
int PointInToolbarButton(const WIBPoint*) { return 0; }
