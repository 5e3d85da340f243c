// Stand-ins for what the dragging, the move animation and the application
// object use from parts of the program that are not built yet.  Each does
// nothing visible and reports nothing false; each goes when its owner's code
// arrives, named in its comment.
#include <cstdint>

#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/MusicDialog.h"

// Replaced by the sound cache's PlayEventSound.  The choice of sound by move
// kind is made here already; PlaySound itself is silent until sound exists.
void PlayEventSound(int32_t moveKind) {
  if (moveKind == 0 || moveKind == 1 || moveKind == 3) return;
  PlaySound(moveKind == 6 ? 5004 : 5003);
}

// Replaced by the music playback: no music plays until then, so there is no
// song to advance.
void PlayNextSong() {}

// Replaced by the music dialog, which sets it while it is open.
uint8_t gMusicDialogOpen = 0;

