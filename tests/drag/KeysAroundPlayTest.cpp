// The Backspace and Space keys on a dealt Klondike table: they wait while a
// card is carried, and a key highlight outlives the undo or the stock turn
// they make.  (The table buffers are the recording views of the drag tests.)
#include <gtest/gtest.h>

#include <string>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/Dragging.h"
#include "shell/QELApp.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"
#include "engine/NewGame.h"
#include "shell/Players.h"
#include "support/FakeClock.h"
#include "support/GdkTestEnv.h"
#include "support/HeadlessGame.h"
#include "DragTestEnv.h"

namespace {

constexpr uint8_t kBackspace = 8;
constexpr int16_t kKlondike = 12;

class UndoKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stock is shown pressed through a mask region: a display is needed.
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    dragtest::Install();
    gAnimationOption = 0;
    gAutoPlayOption = 0;
    gGameType = uint16_t(kKlondike);
    NewGame(0, 0);
    gGame->seed = 20240601;
    NewGame(0, 1);
    gHiliteList.Reset();
    gHiliteList.SetKey(' ');
  }
  void TearDown() override {
    if (!gGame) return;
    gTrackingMode = kTrackNothing;
    delete gGame;
    gGame = nullptr;
    gGameInProgress = 0;
    gUndoManager.Reset();
    gHiliteList.Reset();
    gHiliteList.SetKey(' ');
    gAutoPlayOption = 1;
    dragtest::Uninstall();
  }

  // The middle of pile p's top card.
  static WIBPoint TopCardMiddle(int16_t p) {
    WIBRect r{};
    CPile* pile = gGame->GetPile(p);
    pile->GetCardRect(pile->GetNumCards(), &r);
    return WIBPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
  }

  qeltest::FakeClock clock_{40000, 1};
  QELApp app_;
};

TEST_F(UndoKeys, BackspaceAndSpaceWaitWhileACardIsCarried) {
  const std::string dealt = qeltest::TableText();
  app_.HandleKey(' ', 0);  // one stock turn to take back
  const std::string turned = qeltest::TableText();
  ASSERT_NE(turned, dealt);
  const int16_t records = gUndoManager.GetCount();

  // Pick up the king on the first tableau pile.
  const WIBPoint king = TopCardMiddle(2);
  gMousePoint = king;
  GameHandleMouseDown(king);
  ASSERT_TRUE(DragInProgress());
  const std::string carried = qeltest::TableText();

  app_.HandleKey(kBackspace, 0);
  EXPECT_EQ(qeltest::TableText(), carried) << "Backspace undid a move under the carried card";
  EXPECT_EQ(gUndoManager.GetCount(), records);
  app_.HandleKey(' ', 0);
  EXPECT_EQ(qeltest::TableText(), carried) << "Space turned the stock under the carried card";
  EXPECT_TRUE(DragInProgress());

  // Put back where it was taken: the turn is still there to take back.
  GameEndCardDrag(king);
  ASSERT_FALSE(DragInProgress());
  EXPECT_EQ(qeltest::TableText(), turned);
  app_.HandleKey(kBackspace, 0);
  EXPECT_EQ(qeltest::TableText(), dealt);
}

TEST_F(UndoKeys, AKeyHighlightOutlivesAStockTurn) {
  app_.HandleKey('k', 0);  // the kings
  const int16_t kings = gHiliteList.GetHiliteNumber();
  ASSERT_NE(kings, 0);
  ASSERT_TRUE(gHiliteList.HasEntries()) << "the king of spades lies face up";

  app_.HandleKey(' ', 0);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kings);
  EXPECT_TRUE(gHiliteList.HasEntries());
}

// The list is empty between clearing the number and setting it again: the
// number must come back all the same.
TEST_F(UndoKeys, AKeyHighlightOutlivesAnUndo) {
  app_.HandleKey(' ', 0);  // a turn to take back
  app_.HandleKey('k', 0);
  const int16_t kings = gHiliteList.GetHiliteNumber();
  ASSERT_NE(kings, 0);
  ASSERT_TRUE(gHiliteList.HasEntries());

  app_.HandleKey(kBackspace, 0);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kings);
  EXPECT_TRUE(gHiliteList.HasEntries());
}

}  // namespace
