// Stand-ins for what the main window and the start-up call in parts of the
// program that are not built yet.  Each does nothing visible and reports
// nothing false; each goes when its owner's code arrives, named in its
// comment.
#include "shell/StandInsWindow.h"

#include "framework/SystemServices.h"
#include "shell/QELWindow.h"

// --- the current game ------------------------------------------------------------

// Replaced by the game's pulled-card mark.
bool GamePulledCardMarked() { return false; }
// Replaced by the score box, which places it where it draws the box.
WIBRect gScoreBoxRect = {0, 0, 0, 0};

// --- play clock, highlights, statistics, pop-ups, cursors ----------------

// --- preferences ----------------------------------------------------------------------

namespace {
WIBPoint gStandInWindowOrigin = {0, 0};
}

// Replaced by the preferences file.  Until then every start takes what a new
// preferences file gives: the largest window size whose content fits the
// screen, centred on the screen.
void LoadPrefs() {
  WIBRect screen;
  GetScreenBounds(&screen);
  const LongRect bounds = {screen.left, screen.top, screen.right, screen.bottom};
  LongRect content;
  int16_t code = 0;
  LargestFittingWindowSize(&bounds, &content, &code);
  gWindowSize = code;
  gWindowWidth = static_cast<int16_t>(content.right);
  gWindowHeight = static_cast<int16_t>(content.bottom);
  gStandInWindowOrigin.h = static_cast<int16_t>((bounds.right - content.right) / 2);
  gStandInWindowOrigin.v = static_cast<int16_t>((bounds.bottom - content.bottom) / 2);
}

// Replaced by offsets 14 (left) and 12 (top) of the preferences record.
void GetPrefsWindowOrigin(WIBPoint* origin) { *origin = gStandInWindowOrigin; }
void StorePrefsWindowOrigin(WIBPoint origin) { gStandInWindowOrigin = origin; }

// --- start-up steps ---------------------------------------------------------------------

// Replaced by loading or creating the players and applying the current one.
void SetUpPlayers() {}
