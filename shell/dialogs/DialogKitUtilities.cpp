// Small utilities shared by many parts of the program.
#include <glib.h>

#include <cstring>

#include "engine/CGame.h"
#include "engine/NewGame.h"
#include "engine/WonSeedLists.h"
#include "framework/ErrorCode.h"
#include "framework/Random.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "framework/WIBDate.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/DialogKit.h"

namespace {

enum : int16_t { kFirstClickSound = 14001, kClickSoundCount = 5 };

}  // namespace

int Abs(int value) { return value < 0 ? -value : value; }

float FloatAbs(float value) { return value < 0.0f ? -value : value; }

int EqualRects(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right ? 1 : 0;
}

// The wait is measured from the clock's current reading.
void DelayMilliseconds(uint32_t ms) { WaitForMilliseconds(GetMilliseconds(), ms); }

int PowerOfTwo(int n) {
  int value = 1;
  // An n of 0 or below leaves the loop unrun and answers 1; n = 3 doubles three times to 8.
  for (int i = 0; i < n; ++i) value *= 2;
  return value;
}

void CheckMemError() {
  // Clearing the code after the report means each error beeps and is noted once.
  if (gErrorCode == 0) return;
  SysBeep();
  DebugPrintf("Error #%d", gErrorCode);
  gErrorCode = 0;
}

const char* StringText(int32_t id) {
  const char* text = nullptr;
  // Both a failed lookup and a null text give the empty literal, so callers never receive null.
  return GetIndString(id, &text) && text ? text : "";
}

void GetStringResource(int32_t id, char** out) {
  const char* text = nullptr;
  *out = nullptr;
  if (!GetIndString(id, &text) || !text) {
    DebugPrintf("Couldn't read in string resource %d", id);
    return;
  }
  *out = new char[std::strlen(text) + 1];
  // The copy belongs to the caller, who releases it with delete[]. On failure *out stays null, as
  // set above.
  std::strcpy(*out, text);
}

void GetStringResource800(int16_t n, char** out) { GetStringResource(800 + n, out); }

uint32_t PickWinnableDeal() {
  WIBDate now;
  now.SetNow();
  // Element 0 of a type's list holds its count, and the seeds follow in elements 1 to count. A
  // game type past the table gets no list and falls back to the clock.
  const uint32_t* list = gGameType < kNumGameTypes ? gWinnableDeals[gGameType] : nullptr;
  const uint16_t count = list ? static_cast<uint16_t>(list[0]) : 0;
  uint32_t seed;
  if (count == 0) {
    seed = now.seconds;
    DebugPrintf("Sorry no (definitely) winnable games available.");
  } else {
    // The generator is seeded from the clock before picking, so two calls in the same second can
    // still pick different seeds.
    SeedRandom(now.seconds + GetMilliseconds());
    seed = list[Random(count) + 1];
  }
  DebugPrintf("Random seed is %d", static_cast<int>(seed));
  return seed;
}

void PlayRandomClickSound() {
  if (gEventSoundsOn) PlaySound(RandomSoundID(kFirstClickSound, kClickSoundCount));
}

// Only the low 16 bits of the millisecond clock reach the generator.
void RandomizeSeed() { SeedRandom(GetMilliseconds() & 0xFFFF); }

int WindowSizeMetric() {
  // An unset or unknown size code spaces as the largest size does.
  if (gWindowSize < kFirstWindowSize || gWindowSize > kLastWindowSize)
    return kWindowSizes[kLastWindowSize - 1].spacing;
  // Window size codes start at 1, so code 1 reads kWindowSizes[0].
  return kWindowSizes[gWindowSize - 1].spacing;
}
