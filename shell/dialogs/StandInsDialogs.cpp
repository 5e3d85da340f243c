// Stand-ins for the dialogs and pop-ups the menus open, from parts of the
// program that are not built yet.
// Each shows nothing and reports nothing false; each goes when its owner's
// code arrives.
#include "shell/dialogs/HelpDialog.h"
#include "shell/dialogs/MusicDialog.h"

// --- dialogs -------------------------------------------------------------------------
// Replaced by the backgrounds, display, music and help dialogs.

void ShowMusicDialog() {}
void ShowHelp() {}
