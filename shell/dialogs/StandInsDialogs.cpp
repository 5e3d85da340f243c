// Stand-ins for the dialogs and pop-ups the menus open, and the sound
// switches they turn, from parts of the program that are not built yet.
// Each shows nothing and reports nothing false; each goes when its owner's
// code arrives.
#include "shell/SoundCache.h"
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/DisplayDialog.h"
#include "shell/dialogs/HelpDialog.h"
#include "shell/dialogs/MusicDialog.h"
#include "shell/dialogs/PicturePopup.h"

// --- dialogs -------------------------------------------------------------------------
// Replaced by the backgrounds, display, music and help dialogs.

void ShowBackgroundDialog() {}
void ShowDisplayDialog() {}
void ShowMusicDialog() {}
void ShowHelp() {}

// --- picture pop-ups -------------------------------------------------------------------
// Replaced by the picture pop-ups: until then no picture shows.

void ShowAboutBox() {}
void ShowPictureAfterTenGames() {}

// --- sound -------------------------------------------------------------------------------
// Replaced by the sound cache and music playback: there is no cache to empty,
// no mixer is open and no music plays until then.

void StopSound() {}
void StopMusicUnlessEnabled() {}
