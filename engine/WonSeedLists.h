// The won-seed lists: for every game type the seeds of deals somebody has
// won, {count, seed 1 .. seed count} in new[] arrays.  Loaded and saved with
// the preferences; the win check adds to them; the winnable-only deal
// choice reads them.
#pragma once

#include <cstdint>

#include "engine/CGame.h"

// A list takes at most this many seeds.
constexpr uint32_t kMaxListSeeds = 300;

extern uint32_t* gWinnableDeals[kNumGameTypes];

// Replaces list t (freeing the old one); a null list becomes an empty one.
void SetWonSeedList(int16_t type, uint32_t* list);
// Frees every list.
void FreeWonSeedLists();
