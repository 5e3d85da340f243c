#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "framework/SystemServices.h"
#include "framework/WIBApp.h"
#include "support/TestHome.h"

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
  uint32_t elapsed = GetMilliseconds() - before;  // unsigned difference
  EXPECT_GE(elapsed, 30u);

  uint32_t now = static_cast<uint32_t>(time(nullptr));
  uint32_t t = GetTime();
  EXPECT_LE(t - now, 1u);
}

TEST(SystemServicesTest, ScreenBoundsAreTheScreenSize) {
  if (!qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
  gdk_init(nullptr, nullptr);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int width = DisplayWidth(display, DefaultScreen(display));
  int height = DisplayHeight(display, DefaultScreen(display));
  XCloseDisplay(display);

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
  EXPECT_EQ(gApp, nullptr);
}

}  // namespace
