// The player's options as the running program reads them: byte switches
// copied from the current player's record when it is applied, and back into
// it when the player is saved (see PlayerRecord.h).
#pragma once

#include <cstdint>

// Sound effects and music.
extern uint8_t gSoundOn;
extern uint8_t gMusicOn;
// The side panel's picture.
extern uint8_t gSidePanelOption;
// The hand cursor over cards that can move.
extern uint8_t gHandCursorOption;
// Move and flip animation on (1) or off (0).
extern uint8_t gAnimationOption;
// Automatic play to the foundations.
extern uint8_t gAutoPlayOption;
// The results dialog after each deal.
extern uint8_t gResultsDialogOption;
// The score box is shown.
extern uint8_t gScoreBoxOption;
// Deal only seeds from the won-seed list.
extern uint8_t gWinnableOnlyOption;
// The playable cards show while Shift is up, and hide while it is held.
extern uint8_t gInvertShiftHilite;
// Ask before an unfinished deal is abandoned.
extern uint8_t gConfirmAbandonOption;
// A random game type for every fresh deal.
extern uint8_t gRandomGameTypeOption;
// Sounds of game events on (1) or off.
extern uint8_t gEventSoundsOn;
// Focus changes do not pause the music (non-zero).
extern int32_t gMusicNoPause;
// An external MIDI player command is in use (kept, never run).
extern int32_t gUseMusicCommand;
extern char gMusicCommandLine[256];

// 1 while the current player's name selects the special deck.
extern uint8_t gSpecialDeck;

// Writes the current player (and with it the deal in progress).
void SaveCurrentPlayer();
