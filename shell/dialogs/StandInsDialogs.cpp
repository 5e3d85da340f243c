// Stand-ins for the dialogs and pop-ups the menus open, from parts of the
// program that are not built yet.
// Each shows nothing and reports nothing false; each goes when its owner's
// code arrives.
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/DisplayDialog.h"

// --- dialogs -------------------------------------------------------------------------
// Replaced by the backgrounds and display dialogs.

void ShowBackgroundDialog() {}
void ShowDisplayDialog() {}
