// The cursor choice on a display: which cursor of the set each operation
// installs with the hand-cursor option off and on and in the pull-card click
// mode, and the busy cursor's frames.
#include <gtest/gtest.h>

#include "engine/NewGame.h"
#include "framework/WIBCursor.h"
#include "framework/WIBWindow.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/CursorChoice.h"
#include "support/GdkTestEnv.h"

namespace {

// The cursor showing: its number, or -1 for the arrow.
int16_t Showing() {
  if (gArrowCursorSet) return -1;
  return gCurrentCursor ? gCurrentCursor->id : -2;
}

class Cursors : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    static bool made = false;
    if (!made) {
      // The cursors go onto the framework's reference window.
      auto* window = new WIBWindow;
      window->CreateWidget(0);
      gtk_widget_realize(window->window);
      InitCursors();
      made = true;
    }
  }
  void TearDown() override {
    gHandCursorOption = 0;
    gPullCardMode = 0;
    gPullMarksDeal = 0;
  }
};

TEST_F(Cursors, FollowTheHandOptionAndThePullMode) {
  struct Case {
    uint8_t option, pullMode, pullMarks;
    int16_t normal, hand, grab;
  } cases[] = {
      {0, 0, 0, -1, 10, 11},  {1, 0, 0, 9, 14, 15},  {0, 1, 1, -1, 12, 13},
      {1, 1, 1, 9, 16, 17},   {0, 1, 0, -1, 18, 18}, {1, 1, 0, 9, 19, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << int(c.option) << " pull mode " << int(c.pullMode)
                                    << " marks " << int(c.pullMarks));
    gHandCursorOption = c.option;
    gPullCardMode = c.pullMode;
    gPullMarksDeal = c.pullMarks;
    SetNormalCursor();
    EXPECT_EQ(Showing(), c.normal);
    SetHandCursor();
    EXPECT_EQ(Showing(), c.hand);
    SetGrabCursor();
    EXPECT_EQ(Showing(), c.grab);
  }
}

TEST_F(Cursors, TheBusyCursorCyclesThroughItsEightFrames) {
  std::vector<int16_t> frames;
  for (int i = 0; i < 10; ++i) {
    SpinBusyCursor();
    frames.push_back(Showing());
  }
  // The counter starts at 0, so the first call shows frame 2; 8 wraps to 1.
  EXPECT_EQ(frames[0], 2);
  for (size_t i = 1; i < frames.size(); ++i) {
    ASSERT_GE(frames[i], 1);
    ASSERT_LE(frames[i], 8);
    EXPECT_EQ(frames[i], frames[i - 1] % 8 + 1);
  }
}

}  // namespace
