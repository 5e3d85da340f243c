/*
 * Tests the platform services: IsKeyDown, which reads the modifier and last-key globals; the
 * millisecond and seconds clocks; WaitForMilliseconds on a scripted clock and on the real one; the
 * screen bounds against X's screen size; ExitToShell's exit status; and gApp following a WIBApp's
 * lifetime. Tests that change shared globals (the key state, gMillisecondClock) reset them at the
 * end so later tests see the defaults.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "framework/SystemServices.h"
#include "framework/WIBApp.h"
#include "support/GdkTestEnv.h"

namespace {

struct KeyState {
  uint8_t menu, control, shift, last;
};

struct KeyCase {
  KeyState state;
  int16_t code;
  int expected;
};

TEST(SystemServicesTest, IsKeyDownTable) {
  // Per this table, codes 128 to 131 ask about modifiers (128 menu, 129 and 131 control, 130
  // shift) and 132 never reads as held. Every other code is compared with gLastKey.
  const KeyCase cases[] = {
      {{0, 0, 1, 'a'}, 130, 1},  // Shift held
      {{0, 0, 0, 'a'}, 130, 0},
      {{1, 0, 0, ' '}, 128, 1},  // Menu key
      {{0, 1, 0, ' '}, 129, 1},  // Control, both codes
      {{0, 1, 0, ' '}, 131, 1},
      {{0, 0, 0, ' '}, 131, 0},
      {{1, 1, 1, 132}, 132, 0},  // the fifth modifier never reads as held
      {{0, 0, 0, 'a'}, 'a', 1},  // a character: the last key pressed
      {{0, 0, 0, ' '}, 'a', 0},  // ... released: gLastKey is a blank
      {{0, 0, 0, ' '}, ' ', 1},
      {{1, 1, 1, 'x'}, 'y', 0},
      {{0, 0, 0, 133}, 133, 1},  // just past the modifier codes: a character
      {{0, 0, 0, 127}, 127, 1},
      {{1, 1, 1, 0}, 0, 1},
  };
  for (const KeyCase& c : cases) {
    gMenuKeyDown = c.state.menu;
    gControlDown = c.state.control;
    gShiftDown = c.state.shift;
    gLastKey = c.state.last;
    EXPECT_EQ(IsKeyDown(c.code), c.expected) << "code " << c.code;
  }
  gMenuKeyDown = gControlDown = gShiftDown = gLastKey = 0;
}

TEST(SystemServicesTest, ClocksAdvance) {
  uint32_t before = GetMilliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Unsigned subtraction gives the right elapsed time even if the counter wrapped between the two
  // reads.
  uint32_t elapsed = GetMilliseconds() - before;  // unsigned difference
  EXPECT_GE(elapsed, 30u);

  uint32_t now = static_cast<uint32_t>(time(nullptr));
  uint32_t t = GetTime();
  // If t is behind now, the unsigned difference is huge. So this passes only when GetTime is the
  // same second as now or one second later.
  EXPECT_LE(t - now, 1u);
}

// A clock of the test's own that answers a list of readings, one per read.
std::vector<uint32_t> gReadings;
size_t gNextReading = 0;
// Once the list runs out, the last reading repeats without advancing gNextReading, so the read
// count never exceeds the list's length.
uint32_t ListedClock() { return gReadings[gNextReading < gReadings.size() ? gNextReading++ : gReadings.size() - 1]; }

TEST(SystemServicesTest, WaitEndsAtTheFirstReadingFarEnoughOnEvenAcrossTheWrap) {
  struct Case {
    const char* name;
    uint32_t since, ms;
    std::vector<uint32_t> readings;
    uint32_t answer;
    size_t reads;
  };
  // Wrap case: from 0xFFFFFFFE, the readings 0xFFFFFFFF, 0, 1 and 2 are 1, 2, 3 and 4 ms on, so 2
  // answers on the fourth read. Clock-went-back case: 99 - 100 unsigned is 0xFFFFFFFF, which is at
  // least 1.
  const Case cases[] = {
      {"already passed", 100, 5, {105, 200}, 105, 1},
      {"reads until far enough", 100, 5, {100, 101, 104, 106, 107}, 106, 4},
      {"no wait at all", 100, 0, {100}, 100, 1},
      {"across the wrap", 0xFFFFFFFEu, 4, {0xFFFFFFFFu, 0, 1, 2, 3}, 2, 4},
      {"a clock that went back counts as far on", 100, 1, {99}, 99, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gReadings = c.readings;
    gNextReading = 0;
    gMillisecondClock = ListedClock;
    EXPECT_EQ(WaitForMilliseconds(c.since, c.ms), c.answer);
    // The read count also requires the wait to stop reading the clock as soon as enough time has
    // passed.
    EXPECT_EQ(gNextReading, c.reads);
    // A null clock source puts GetMilliseconds back on the real clock.
    gMillisecondClock = nullptr;
  }
}

TEST(SystemServicesTest, WaitOnTheRealClockLastsAtLeastItsLengthAndUsesLittleProcessorTime) {
  timespec cpuBefore{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
  const uint32_t start = GetMilliseconds();
  const uint32_t end = WaitForMilliseconds(start, 40);
  EXPECT_GE(end - start, 40u);
  EXPECT_GE(GetMilliseconds() - start, 40u);
  timespec cpuAfter{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
  const double cpuMs = (cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) * 1e-6;
  // A spin would use the whole 40 ms; a sleep a small part of it.
  EXPECT_LT(cpuMs, 20.0);
}

TEST(SystemServicesTest, ScreenBoundsAreTheScreenSize) {
  if (!qeltest::OpenToolkitDisplay()) GTEST_SKIP() << "no X display";
  // The test opens its own Xlib connection, so the reference size does not come through the code
  // under test.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int width = DisplayWidth(display, DefaultScreen(display));
  int height = DisplayHeight(display, DefaultScreen(display));
  XCloseDisplay(display);

  // The fields start at -1, so any field GetScreenBounds leaves unset fails its check.
  WIBRect bounds = {-1, -1, -1, -1};
  GetScreenBounds(&bounds);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.bottom, height);
  EXPECT_EQ(bounds.right, width);
}

void SayGoodbye() { fputs("exit handler ran\n", stderr); }

TEST(SystemServicesDeathTest, ExitToShellEndsWithStatusOneAndRunsExitHandlers) {
  EXPECT_EXIT(
      {
        atexit(SayGoodbye);
        ExitToShell();
      },
      ::testing::ExitedWithCode(1), "exit handler ran");
}

// An application with nothing overridden, to observe WIBApp's own behaviour.
class PlainApp : public WIBApp {};

TEST(WIBAppTest, GlobalApplicationFollowsTheObjectsLifetime) {
  EXPECT_EQ(gApp, nullptr);
  {
    PlainApp app;
    EXPECT_EQ(gApp, &app);
    // The base handlers leave every key and press to someone else.
    WIBFocus* focus = gApp;
    EXPECT_EQ(focus->HandleKey('a', 1), 0);
    EXPECT_EQ(focus->MouseDown(WIBPoint{0, 0}), 0);
  }
  // Leaving the scope destroys app, and its destruction must clear gApp.
  EXPECT_EQ(gApp, nullptr);
}

}  // namespace
