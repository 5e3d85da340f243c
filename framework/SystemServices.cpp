#include "framework/SystemServices.h"

#include <gdk/gdk.h>
#include <glib.h>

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

uint32_t GetMilliseconds() {
  if (gMillisecondClock) return gMillisecondClock();
  gint64 elapsed = g_get_monotonic_time() - ClockStart();
  return static_cast<uint32_t>(static_cast<uint64_t>(elapsed / 1000));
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
