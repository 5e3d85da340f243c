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

// Replaced by the dialog kit's alerts; until then the alert is not shown
// (a refused FreeCell run simply flies back).
void ShowAlert(int16_t) {}

// Replaced by the dialog kit's click sounds; silent until sound exists.
void PlayRandomClickSound() {}
