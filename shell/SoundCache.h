// Sound effects by SOUND resource number.
#pragma once

#include <cstdint>

#include "shell/Players.h"  // gEventSoundsOn

// Plays the sound once when sound is on.
void PlaySound(int32_t id);

// Keeps the music going during long runs of the program's own work.
void MusicTick();

// The sound of a card flight of a move kind: none for kinds 0, 1 and 3, 5004
// for an undo (6), 5003 for every other kind.
void PlayEventSound(int32_t moveKind);
// Starts the next song of the player's playlist (the key 'm').
void PlayNextSong();

// Empties the sound cache and closes the mixer.
void StopSound();
// Stops the music unless both music and sound are on.
void StopMusicUnlessEnabled();
