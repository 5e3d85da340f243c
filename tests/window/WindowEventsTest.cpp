// The main window's key, focus and mouse handlers: the key-state globals and
// the tracking mode.  The handlers are fed made-up events; the window object
// has no widget, so no display is needed.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "engine/CGame.h"
#include "engine/table/DrawCommand.h"
#include "framework/SystemServices.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"

namespace {

class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMainWindow = &window_;
    gControlDown = gShiftDown = gMenuKeyDown = 0;
    gLastKey = ' ';
    gTrackingMode = kTrackNothing;
    gScoreBoxOption = 0;
    gScoreBoxRect = WIBRect{0, 0, 0, 0};
    gScoreBoxPressed = 0;
    // Forget keys an earlier test left down.
    MainWindowFocusOut(nullptr, nullptr, nullptr);
    gLastMousePoint = {0, 0};
  }
  void TearDown() override {
    gMainWindow = nullptr;
    gScoreBoxOption = 0;
    gScoreBoxRect = WIBRect{0, 0, 0, 0};
  }

  static void Key(GdkEventType type, guint keyval, guint16 keycode) {
    GdkEventKey event = {};
    event.type = type;
    event.keyval = keyval;
    event.hardware_keycode = keycode;
    if (type == GDK_KEY_PRESS)
      EXPECT_TRUE(MainWindowKeyPress(nullptr, &event, nullptr));
    else
      EXPECT_TRUE(MainWindowKeyRelease(nullptr, &event, nullptr));
  }
  static void Press(guint keyval, guint16 keycode) { Key(GDK_KEY_PRESS, keyval, keycode); }
  static void Release(guint keyval, guint16 keycode) { Key(GDK_KEY_RELEASE, keyval, keycode); }

  static void Button(GdkEventType type, double x, double y) {
    GdkEventButton event = {};
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = 1;
    if (type == GDK_BUTTON_RELEASE)
      MainWindowButtonRelease(nullptr, &event, nullptr);
    else
      MainWindowButtonPress(nullptr, &event, nullptr);
  }
  static void Motion(double x, double y, guint state) {
    GdkEventMotion event = {};
    event.type = GDK_MOTION_NOTIFY;
    event.x = x;
    event.y = y;
    event.state = state;
    EXPECT_TRUE(MainWindowMotion(nullptr, &event, nullptr));
  }

  QELWindow window_;
};

TEST_F(WindowEventsTest, ModifierKeysSetAndClearTheirFlags) {
  Press(GDK_Control_L, 37);
  EXPECT_EQ(gControlDown, 1);
  EXPECT_EQ(gLastKey, ' ');  // Control is not passed on as a key
  Press(GDK_Menu, 135);
  EXPECT_EQ(gMenuKeyDown, 1);
  EXPECT_EQ(GetModifiers(), 2 | 4);
  Release(GDK_Control_L, 37);
  Release(GDK_Menu, 135);
  EXPECT_EQ(gControlDown, 0);
  EXPECT_EQ(gMenuKeyDown, 0);
  EXPECT_EQ(GetModifiers(), 0);
}

TEST_F(WindowEventsTest, ShiftIsAlsoPassedOnAsAKeyButItsReleaseIsNot) {
  Press(GDK_Shift_R, 62);
  EXPECT_EQ(gShiftDown, 1);
  EXPECT_EQ(gLastKey, 0xE2);
  EXPECT_EQ(GetModifiers(), 1);
  Release(GDK_Shift_R, 62);
  EXPECT_EQ(gShiftDown, 0);
  EXPECT_EQ(gLastKey, 0xE2);  // releasing Shift passes nothing on
}

TEST_F(WindowEventsTest, KeysKeepTheLowByteUntilReleased) {
  Press(GDK_Left, 113);
  EXPECT_EQ(gLastKey, 'Q');  // 0xFF51
  Release(GDK_Left, 113);
  EXPECT_EQ(gLastKey, ' ');
  Press(GDK_k, 45);
  EXPECT_EQ(gLastKey, 'k');
  EXPECT_EQ(IsKeyDown('k'), 1);
}

TEST_F(WindowEventsTest, HoldingAKeyActsAsOnePress) {
  Press(GDK_k, 45);
  ASSERT_EQ(gLastKey, 'k');
  gLastKey = 'x';
  Press(GDK_k, 45);  // auto-repeat of the held key
  Press(GDK_k, 45);
  EXPECT_EQ(gLastKey, 'x');
  Release(GDK_k, 45);
  Press(GDK_k, 45);  // a new press after the release counts
  EXPECT_EQ(gLastKey, 'k');
}

TEST_F(WindowEventsTest, LosingTheFocusReleasesEverything) {
  Press(GDK_Shift_L, 50);
  Press(GDK_Control_R, 105);
  Press(GDK_k, 45);
  gLastMousePoint = {30, 40};
  EXPECT_FALSE(MainWindowFocusOut(nullptr, nullptr, nullptr));
  EXPECT_EQ(gShiftDown, 0);
  EXPECT_EQ(gControlDown, 0);
  EXPECT_EQ(gMenuKeyDown, 0);
  EXPECT_EQ(gLastKey, ' ');
  EXPECT_EQ(gLastMousePoint.x, -1);
  EXPECT_EQ(gLastMousePoint.y, -1);
  // The key's release went elsewhere; pressing it again is a fresh press.
  Press(GDK_k, 45);
  EXPECT_EQ(gLastKey, 'k');
}

TEST_F(WindowEventsTest, ButtonsNoteThePointAndEveryReleaseEndsTracking) {
  Button(GDK_BUTTON_PRESS, 120.7, 45.2);
  EXPECT_EQ(gLastMousePoint.x, 120);
  EXPECT_EQ(gLastMousePoint.y, 45);
  EXPECT_EQ(window_.lastClick.h, 120);
  EXPECT_EQ(window_.lastClick.v, 45);
  // The extra event of a double click repeats a press already delivered.
  Button(GDK_2BUTTON_PRESS, 300, 300);
  EXPECT_EQ(gLastMousePoint.x, 120);

  for (int32_t mode : {kTrackCardDrag, kTrackCardsDrag, kTrackButton, kTrackScoreBox, kTrackNothing}) {
    gTrackingMode = mode;
    gMouseButtonDown = 1;
    Button(GDK_BUTTON_RELEASE, 10, 10);
    EXPECT_EQ(gTrackingMode, kTrackNothing) << mode;
    EXPECT_EQ(gMouseButtonDown, 0);
  }
}

// A game that counts the calls of its drag-end hook.
class HookCountingGame : public CGame {
 public:
  void DragEndHook() override { ++hookCalls; }
  int hookCalls = 0;
};

TEST_F(WindowEventsTest, OnlyTheGameDragModeCallsTheDragEndHookAtTheRelease) {
  HookCountingGame game;
  gGame = &game;
  for (int32_t mode : {kTrackButton, kTrackScoreBox, kTrackNothing}) {
    gTrackingMode = mode;
    Button(GDK_BUTTON_RELEASE, 10, 10);
  }
  EXPECT_EQ(game.hookCalls, 0);
  gTrackingMode = kTrackGameDrag;
  Button(GDK_BUTTON_RELEASE, 10, 10);
  EXPECT_EQ(game.hookCalls, 1);
  EXPECT_EQ(gTrackingMode, kTrackNothing);
  gGame = nullptr;
}

TEST_F(WindowEventsTest, MotionIsNotedAndDragsOnlyWithTheFirstButton) {
  gScoreBoxOption = 1;
  gScoreBoxRect = WIBRect{10, 10, 50, 90};
  Button(GDK_BUTTON_PRESS, 20, 20);
  ASSERT_EQ(gTrackingMode, kTrackScoreBox);
  ASSERT_EQ(gScoreBoxPressed, 1);

  Motion(200, 100, GDK_BUTTON2_MASK);  // outside, but not a drag
  EXPECT_EQ(gLastMousePoint.x, 200);
  EXPECT_EQ(gLastMousePoint.y, 100);
  EXPECT_EQ(gScoreBoxPressed, 1);
  Motion(200, 100, GDK_BUTTON1_MASK);
  EXPECT_EQ(gScoreBoxPressed, 0);
  Motion(89, 49, GDK_BUTTON1_MASK);  // back inside (bottom and right exclusive)
  EXPECT_EQ(gScoreBoxPressed, 1);
  Button(GDK_BUTTON_RELEASE, 89, 49);
  EXPECT_EQ(gTrackingMode, kTrackNothing);
}

TEST_F(WindowEventsTest, ScoreBoxIsAnOrdinaryClickWithItsOptionOff) {
  gScoreBoxRect = WIBRect{10, 10, 50, 90};
  Button(GDK_BUTTON_PRESS, 20, 20);
  EXPECT_EQ(gTrackingMode, kTrackNothing);
  EXPECT_EQ(gScoreBoxPressed, 0);
  EXPECT_EQ(window_.lastClick.h, 20);
}

// (A command asked for before the window is shown, and drawn by the first
// expose, is checked on the display: MainWindowTest.)

TEST_F(WindowEventsTest, AButtonReleaseClearsTheButtonDownByte) {
  gMouseButtonDown = 1;
  Button(GDK_BUTTON_PRESS, 10, 10);
  EXPECT_EQ(MouseButtonDown(), 1) << "no handler sets it";
  Button(GDK_BUTTON_RELEASE, 10, 10);
  EXPECT_EQ(MouseButtonDown(), 0);
}

TEST(WindowWithoutWidgetTest, ShowHideAndTitleDoNothing) {
  WIBWindow window;
  window.Show();
  EXPECT_EQ(window.visible, 0);
  window.SetTitle("Quillmoor Solitaire");
  window.Hide();
  window.InvalRect(WIBRect{10, 20, 110, 220});
  EXPECT_EQ(window.window, nullptr);
}

}  // namespace
