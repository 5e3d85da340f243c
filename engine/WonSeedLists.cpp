/*
 * Keeps one heap list of won seeds per game type, laid out as a count followed by that many seeds.
 * Whole lists are replaced rather than grown in place. SetWonSeedList takes ownership of every
 * array passed to it. AppendRandSeed builds a copy one seed longer and hands it over, and
 * IsSeedNew scans a list linearly.
 */
#include "engine/WonSeedLists.h"

#include <new>

#include "engine/GameServices.h"
#include "framework/ErrorCode.h"

uint32_t* gWinnableDeals[kNumGameTypes] = {};

void SetWonSeedList(int16_t type, uint32_t* list) {
  if (type < 0 || type >= kNumGameTypes) {
    // Ownership passes in even for a bad type, so the array is freed here rather than left behind.
    delete[] list;
    return;
  }
  // If this allocation fails the slot holds null, which IsSeedNew treats as a list with no seeds.
  if (!list) list = new (std::nothrow) uint32_t[1]{0};
  delete[] gWinnableDeals[type];
  gWinnableDeals[type] = list;
}

void FreeWonSeedLists() {
  for (uint32_t*& list : gWinnableDeals) {
    delete[] list;
    list = nullptr;
  }
}

void CGame::AppendRandSeed() {
  // The lists on disk are brought up to date first; the new seed is written
  // with the next save.
  SavePrefs();
  if (gGameType >= kNumGameTypes) return;
  const uint32_t* old = gWinnableDeals[gGameType];
  const uint32_t count = old ? old[0] : 0;
  const uint32_t n = count + 1;
  if (n > kMaxListSeeds) {
    DebugPrintf("There are already > 300 random seeds. Seed not appended. howMany = %d", int(n));
    return;
  }
  // Example: with two seeds stored, n is 3 and the new array holds [3, s1, s2, seed];
  // SetWonSeedList then frees the old one.
  uint32_t* list = new (std::nothrow) uint32_t[n + 1];
  if (!list) {
    DebugPrintf("Couldn't allocate space to append randseed. howmany = %d", int(n));
    return;
  }
  for (uint32_t i = 1; i <= count; ++i) list[i] = old[i];
  list[n] = seed;
  list[0] = n;
  SetWonSeedList(int16_t(gGameType), list);
}

int16_t IsSeedNew(int16_t type, uint32_t seed) {
  if (type < 0 || type >= kNumGameTypes || !gWinnableDeals[type]) return 1;
  const uint32_t* list = gWinnableDeals[type];
  for (uint32_t i = 1; i <= list[0]; ++i)
    if (list[i] == seed) return 0;
  return 1;
}
