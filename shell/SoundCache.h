// Sound effects by SOUND resource number.
#pragma once

#include <cstdint>

// Plays the sound once when sound is on.
void PlaySound(int32_t id);
