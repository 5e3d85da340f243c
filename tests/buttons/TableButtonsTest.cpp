// The table buttons without a display: their places for a window width, the
// looks drawn while a press is tracked, the action on release, and the main
// window's routing of presses to them.
#include <gtest/gtest.h>

#include "engine/GameServices.h"
#include "engine/table/CMyButton.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"
#include "support/RecordingViews.h"

using qeltest::gLog;

namespace {

// A give-up button whose action is only counted.
class CountingButton : public CGiveUpButton {
 public:
  void DoAction() override { ++actions; }
  int actions = 0;
};

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// What the log shows: the table buffer's mode and picture, then the copy to
// the window of the same rectangle.
struct Look {
  int16_t mode;
  int16_t picture;  // for mode 19
  WIBRect rect;
};

std::vector<Look> Looks() {
  const auto& views = qeltest::InstalledRecordingViews();
  std::vector<Look> looks;
  for (size_t i = 0; i < gLog.size(); ++i) {
    const auto& record = gLog[i];
    if (record.view != views.buffer1) continue;
    looks.push_back({record.mode, record.mode == kDrawButtonImage ? record.pictureID : int16_t(0),
                     record.mode == kErase ? record.src : record.dst});
    // Every drawing into the buffer is copied to the window at once.
    EXPECT_LT(i + 1, gLog.size());
    if (i + 1 < gLog.size()) {
      EXPECT_EQ(gLog[i + 1].view, views.window);
      EXPECT_EQ(gLog[i + 1].mode, kCopyOffscreen1);
    }
  }
  return looks;
}

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    qeltest::InstallRecordingViews();
    gWindowWidth = 636;
    gTrackingMode = kTrackNothing;
    gTrackedButton = nullptr;
  }
  void TearDown() override {
    qeltest::RemoveRecordingViews();
    gTrackedButton = nullptr;
    gTrackingMode = kTrackNothing;
  }
};

TEST_F(Buttons, TakeTheirPlacesInTheTopRightCornerHidden) {
  CGiveUpButton giveUp;
  CHelpButton help;
  giveUp.SetPicture(8102);
  help.SetPicture(8104);
  EXPECT_TRUE(SameRect(giveUp.rect, WIBRect{30, 576, 55, 616}));
  EXPECT_TRUE(SameRect(help.rect, WIBRect{5, 576, 25, 616}));
  EXPECT_EQ(giveUp.visible, 0);
  EXPECT_EQ(giveUp.pictureID, 8102);
  // Never shown, so nothing was drawn (the first place had another left edge).
  EXPECT_TRUE(Looks().empty());
}

TEST_F(Buttons, ShowAndHideDrawOnlyWhenTheStateChanges) {
  CGiveUpButton button;
  button.SetPicture(8100);
  button.Hide();
  EXPECT_TRUE(Looks().empty());
  button.Show();
  button.Show();
  button.Hide();
  auto looks = Looks();
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].mode, kDrawButtonImage);
  EXPECT_EQ(looks[0].picture, 8100);
  EXPECT_EQ(looks[1].mode, kErase);
  WIBPoint inside{40, 590};
  EXPECT_EQ(button.Contains(&inside), 0);  // hidden: never contains
}

TEST_F(Buttons, APressFollowsThePointerAcrossTheEdgeAndActsOnlyOnARelease) {
  CountingButton button;
  button.SetPicture(8102);
  button.Show();
  gLog.clear();
  WIBPoint inside{40, 590}, outside{40, 500};
  EXPECT_EQ(button.Contains(&inside), 1);
  EXPECT_EQ(button.MouseDown(), 1);
  EXPECT_EQ(gTrackingMode, kTrackButton);
  EXPECT_EQ(gTrackedButton, &button);
  button.Track(&inside);   // already pressed: nothing
  button.Track(&outside);  // the normal look, once
  button.Track(&outside);
  button.Track(&inside);   // the pressed look, once
  button.Track(&outside);
  button.MouseUp();        // released outside: no action
  auto looks = Looks();
  std::vector<int16_t> pictures;
  for (const Look& look : looks) pictures.push_back(look.picture);
  EXPECT_EQ(pictures, (std::vector<int16_t>{8103, 8102, 8103, 8102}));
  EXPECT_EQ(button.actions, 0);
  EXPECT_EQ(gTrackingMode, kTrackNothing);
  EXPECT_EQ(gTrackedButton, nullptr);

  button.MouseDown();
  button.MouseUp();  // released over it
  EXPECT_EQ(button.actions, 1);
}

TEST_F(Buttons, APressOnAHiddenButtonTracksWithoutALookOrAnAction) {
  CountingButton button;
  button.SetPicture(8102);
  button.MouseDown();
  EXPECT_EQ(gButtonPressedLook, 0);
  button.MouseUp();
  EXPECT_EQ(button.actions, 0);
  EXPECT_TRUE(Looks().empty());
}

TEST_F(Buttons, MovingAShownButtonRedrawsItAtTheNewPlaceOnly) {
  CGiveUpButton button;
  button.SetPicture(8102);
  button.Show();
  gLog.clear();
  button.Move();  // same width: erased and drawn again in place
  auto looks = Looks();
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].mode, kErase);
  EXPECT_EQ(looks[1].mode, kDrawButtonImage);

  gLog.clear();
  gWindowWidth = 800;
  button.Move();  // a new width: the old place is not erased
  looks = Looks();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].mode, kDrawButtonImage);
  EXPECT_TRUE(SameRect(looks[0].rect, WIBRect{30, 740, 55, 780}));
  EXPECT_EQ(button.visible, 1);
}

TEST_F(Buttons, TheWindowRoutesAPressToTheFirstShownButtonUnderThePointer) {
  QELWindow* window = gMainWindow;
  InitToolbarButtons(window);
  window->newDealButton.Show();
  window->helpButton.Show();
  WIBPoint onHelp{10, 590}, onGiveUp{40, 590}, elsewhere{200, 200};
  EXPECT_EQ(PointInToolbarButton(&onHelp), 1);
  EXPECT_EQ(PointInToolbarButton(&elsewhere), 0);
  EXPECT_TRUE(PressToolbarButton(onGiveUp));
  EXPECT_EQ(gTrackedButton, &window->newDealButton);  // the shown one of the two
  EXPECT_TRUE(TrackToolbarButton(elsewhere));
  EXPECT_EQ(gButtonPressedLook, 0);
  EXPECT_TRUE(ReleaseToolbarButton());
  EXPECT_FALSE(ReleaseToolbarButton());  // nothing tracked any more
  EXPECT_FALSE(PressToolbarButton(elsewhere));
  HideToolbarButtons(window);
  EXPECT_FALSE(PressToolbarButton(onHelp));
}

}  // namespace
