// The game's random numbers.  Deals are replayed from stored seeds, so the
// sequence after SeedRandom(s) must be the GNU C library's rand() after
// srand(s).  The generator keeps its own copy of that state: SDL_mixer's MIDI
// player calls rand() on the audio thread, which would otherwise change the
// deal while music plays.
#pragma once

#include <cstdint>

// Starts the sequence of seed (0 gives the same sequence as 1).
void SeedRandom(uint32_t seed);

// The next raw value of the generator, 0 .. 2^31-1 (what rand() answers).
int32_t NextRandomValue();

// The next value reduced to 0 .. n-1 as (value AND 0xFFFF) modulo n.  Only
// the low 16 bits take part, so n above 65536 gives no larger values.
// n must be at least 1; 0 answers 0 and draws nothing.
uint16_t Random(uint32_t n);
