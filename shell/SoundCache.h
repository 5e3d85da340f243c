// Sound effects by SOUND resource number.
#pragma once

#include <cstdint>

// Plays the sound once when sound is on.
void PlaySound(int32_t id);

// The sound of a card flight of a move kind: none for kinds 0, 1 and 3, 5004
// for an undo (6), 5003 for every other kind.
void PlayEventSound(int32_t moveKind);

// The music upkeep of the 50 ms tick.
void MusicTick();
// Starts the next song of the player's playlist (the key 'm').
void PlayNextSong();
