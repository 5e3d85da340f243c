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

// --- play clock, highlights, music, statistics, pop-ups, cursors ----------------

// Replaced by the music playback; no music plays until then.
void PauseMusic(int16_t) {}

// Replaced by the statistics dialog.
void ShowStatisticsOfCurrentGame() {}

// Replaced by the picture pop-ups; until then the quit picture is not shown
// and quitting goes straight on.
void ShowPicturePopup(int32_t, int32_t, uint32_t) {}

// Replaced by the cursor choice (the arrow, or cursor 9 with the player's
// hand-cursor option); until then the cursor stays as it is.
void SetNormalCursor() {}

// --- toolbar buttons ------------------------------------------------------------------

// Replaced by the table buttons: until then the window has no buttons, so no
// press reaches one and nothing is tracked.
bool PressToolbarButton(WIBPoint) { return false; }
bool TrackToolbarButton(WIBPoint) { return false; }
bool ReleaseToolbarButton() { return false; }
void InitToolbarButtons(QELWindow*) {}
void HideToolbarButtons(QELWindow*) {}
void UpdateToolbarButtons(QELWindow*) {}
void PlaceToolbarButtons() {}

// --- start-up steps ---------------------------------------------------------------------

// Replaced by the dialog kit's seeding of the random generator from the clock.
void RandomizeSeed() {}
// Replaced by the CD-ROM search of the start-up (SDL's CD-ROM part, the
// question dialogs); until then the data folder supplies everything.
void FindGameCD() {}
// Replaced by the background catalogue.
void InitBackgroundCatalogue() {}
// Replaced by the sound cache, which opens the mixer.
void StartSound() {}
// Replaced by the menu bar's Build (with 666); until then the window has no
// menu bar.
void BuildMenuBar() {}
// Replaced by the splash window and its removal.
void ShowSplash() {}
void DestroySplashWindow() {}
// Replaced by loading picture 700 with its mask as the window's icon.
void SetWindowIcon() {}
// Replaced by the music playback (MusicInit, the first song of the playlist).
void MusicInit() {}
void ChooseFirstSong() {}
// Replaced by the menu bar's check items.
void UpdateMenuChecks() {}
// Replaced by the background catalogue's flag.
void MarkRandomBackgroundChosen() {}
