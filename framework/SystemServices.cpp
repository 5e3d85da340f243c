#include "framework/SystemServices.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <time.h>

#include <cstdlib>
#include <ctime>

uint8_t gMenuKeyDown = 0;
uint8_t gControlDown = 0;
uint8_t gShiftDown = 0;
uint8_t gLastKey = 0;
uint8_t gMouseButtonDown = 0;

namespace {

gint64 ClockStart() {
  static const gint64 start = g_get_monotonic_time();
  return start;
}

// Starts the clock while the program starts, before anything asks for it.
const gint64 kClockStartedEarly = ClockStart();

}  // namespace

void GetScreenBounds(WIBRect* bounds) {
  bounds->top = 0;
  bounds->left = 0;
  bounds->bottom = static_cast<int16_t>(gdk_screen_height());
  bounds->right = static_cast<int16_t>(gdk_screen_width());
}

uint32_t (*gMillisecondClock)() = nullptr;

namespace {

// Microseconds since the clock started.
gint64 ElapsedMicroseconds() { return g_get_monotonic_time() - ClockStart(); }

uint32_t MillisecondsOf(gint64 elapsed) { return static_cast<uint32_t>(static_cast<uint64_t>(elapsed / 1000)); }

}  // namespace

uint32_t GetMilliseconds() {
  if (gMillisecondClock) return gMillisecondClock();
  return MillisecondsOf(ElapsedMicroseconds());
}

uint32_t WaitForMilliseconds(uint32_t since, uint32_t ms) {
  for (;;) {
    if (gMillisecondClock) {
      const uint32_t now = gMillisecondClock();
      if (static_cast<uint32_t>(now - since) >= ms) return now;
      continue;
    }
    const gint64 elapsed = ElapsedMicroseconds();
    const uint32_t now = MillisecondsOf(elapsed);
    const uint32_t passed = now - since;
    if (passed >= ms) return now;
    // Sleep to the start of the millisecond the wait ends on, on the same
    // monotonic clock (g_get_monotonic_time reads CLOCK_MONOTONIC); an early
    // wake-up (a signal) just goes round again.
    const gint64 wake = ClockStart() + (elapsed / 1000 + (ms - passed)) * 1000;
    timespec until{};
    until.tv_sec = static_cast<time_t>(wake / G_USEC_PER_SEC);
    until.tv_nsec = static_cast<long>(wake % G_USEC_PER_SEC) * 1000;
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  }
}

uint32_t GetTime() { return static_cast<uint32_t>(time(nullptr)); }

int IsKeyDown(int16_t code) {
  int16_t modifier = static_cast<int16_t>(code - 128);
  switch (modifier) {
    case 0: return gMenuKeyDown;
    case 1:
    case 3: return gControlDown;
    case 2: return gShiftDown;
    case 4: return 0;
    default: return code == gLastKey ? 1 : 0;
  }
}

uint8_t MouseButtonDown() { return gMouseButtonDown; }

void SysBeep() { gdk_beep(); }

void ExitToShell() { exit(1); }
