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

// --- start-up steps ---------------------------------------------------------------------

// Replaced by the CD-ROM search of the start-up (SDL's CD-ROM part, the
// question dialogs); until then the data folder supplies everything.
void FindGameCD() {}
// Replaced by loading picture 700 with its mask as the window's icon.
void SetWindowIcon() {}
