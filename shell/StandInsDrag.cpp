// Stand-ins for what the dragging, the move animation and the application
// object use from parts of the program that are not built yet.  Each does
// nothing visible and reports nothing false; each goes when its owner's code
// arrives, named in its comment.
#include <cstdint>

#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/MusicDialog.h"

// Replaced by the music dialog, which sets it while it is open.
uint8_t gMusicDialogOpen = 0;

