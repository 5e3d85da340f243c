// Stand-ins for what the piles use from parts of the program that are not
// built yet.  Each does nothing visible; each goes when its owner's code
// arrives.
#include "shell/Players.h"
#include "shell/SoundCache.h"

// Replaced by the sound cache; until then the program is silent.
void PlaySound(int32_t) {}
