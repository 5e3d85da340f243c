// Stand-ins for what the piles use from parts of the program that are not
// built yet.  Each does nothing visible; each goes when its owner's code
// arrives.
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/CursorChoice.h"

// Replaced by the cursor choice; until then the cursor stays as it is.
void SetGrabCursor() {}
