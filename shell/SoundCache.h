// Sound effects by SOUND resource number.
#pragma once

#include <cstdint>

// Plays the sound once when sound is on.
void PlaySound(int32_t id);

// Sounds of game events on (1) or off.
extern uint8_t gEventSoundsOn;
// Keeps the music going during long runs of the program's own work.
void MusicTick();
