// The sounds and music upkeep the engine asks for; the shell's sound cache
// and music player implement them.
#pragma once

#include <cstdint>

#include "engine/PlayerServices.h"  // gEventSoundsOn

// Plays the sound once when sound is on.  Id -1 replays the last sound when
// event sounds are on.
void PlaySound(int32_t id);
// The sound of a card flight of a move kind.
void PlayEventSound(int32_t moveKind);
// Keeps the music going during long work.
void MusicTick();
