// What the main window and the start-up call in the other parts of the
// shell: the game's mouse operations, the play clock, the highlight,
// statistics, pop-ups, cursors, the toolbar and the start-up steps.
#pragma once

#include <cstdint>

#include "engine/GameWindowHooks.h"  // the current game and its mouse operations
#include "framework/WIBRect.h"
#include "shell/Players.h"     // gScoreBoxOption
#include "shell/PrefsFile.h"   // the window's place
#include "shell/SoundCache.h"  // StartSound, PauseMusic, MusicInit, ChooseFirstSong

// The application object: its key handlers.
void AppHandleKey(uint8_t key, int16_t modifiers);
void AppHandleKeyUp(uint8_t key);


// A move made in this deal and the score box.
extern uint8_t gMoveMade;
extern WIBRect gScoreBoxRect;

// The play clock.
void PlayClockStart();
void PlayClockStop();

// The highlight list's number.
int16_t GetHiliteNumber();
void SetHiliteNumber(int16_t number);

// Statistics, pop-ups and the cursor choice.
void ShowStatisticsOfCurrentGame();
void ShowPicturePopup(int32_t picture, int32_t title, uint32_t duration);
void SetNormalCursor();

// The toolbar buttons: a press on a visible button (answers true when one
// took it), the tracked button's drag and release (answer false when no
// button is tracked).
bool PressToolbarButton(WIBPoint point);
bool TrackToolbarButton(WIBPoint point);
bool ReleaseToolbarButton();

// Start-up steps of other parts.
void RandomizeSeed();
void LoadPrefs();
void InitBackgroundCatalogue();
void BuildMenuBar();
void ShowSplash();
void SetUpPlayers();
void DestroySplashWindow();
void UpdateMenuChecks();
void MarkRandomBackgroundChosen();
void PlaceToolbarButtons();
void StartFirstGame();
