// The application object: keys and the idle tick.
#include <gtest/gtest.h>

#include "DragTestEnv.h"
#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/CTimer.h"
#include "engine/NewGame.h"
#include "framework/SystemServices.h"
#include "shell/Players.h"
#include "shell/QELApp.h"
#include "support/FakeClock.h"

using namespace dragtest;

namespace {

class App : public ::testing::Test {
 protected:
  void SetUp() override {
    Install();
    game = new TestGame;
    gGame = game;
    gGameInProgress = 1;
    gShiftDown = gControlDown = 0;
    gInvertShiftHilite = 0;
    gHiliteList.Reset();
    gHiliteList.SetKey(' ');
  }
  void TearDown() override {
    gHiliteList.Reset();
    gGame = nullptr;
    delete game;
    gGameInProgress = 0;
    gShiftDown = 0;
    Uninstall();
  }

  qeltest::FakeClock clock{20000, 1};
  QELApp app;
  TestGame* game = nullptr;
};

TEST_F(App, IdleChecksForTheWinOnlyWhileNothingIsTracked) {
  game->Fill(TestGame::kFoundation, {{1, 1}, {2, 1}, {3, 1}});
  game->lastScore = 0;
  gTrackingMode = kTrackCardDrag;
  app.Idle();
  EXPECT_EQ(game->lastScore, 0);
  gTrackingMode = kTrackNothing;
  app.Idle();
  EXPECT_EQ(game->lastScore, 3);
}

TEST_F(App, KeyHighlightLastsWhileItsKeyIsDown) {
  app.HandleKey('k', 0);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 13);
  EXPECT_EQ(gHiliteList.GetKey(), 'k');
  app.HandleKeyUp('q');
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 13);
  app.HandleKeyUp('k');
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  EXPECT_EQ(gHiliteList.GetKey(), ' ');
}

TEST_F(App, ShiftShowsThePlayableCardsAndTheOptionInvertsIt) {
  gShiftDown = 1;
  app.HandleKey(0xE1, 1);  // Shift itself arrives as a key
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kHilitePlayable);
  gInvertShiftHilite = 1;
  app.UpdateShiftHilite();
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  gShiftDown = 0;
  app.UpdateShiftHilite();
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kHilitePlayable);
}

TEST_F(App, KeysThatDoNothing) {
  // With the Menu key held, only the play clock notes the key.
  gGameTimer.Stop();
  app.HandleKey('k', 4);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  EXPECT_TRUE(gGameTimer.IsRunning());
  // Control with any letter but z.
  gControlDown = 1;
  app.HandleKey('k', 2);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), 0);
  EXPECT_EQ(game->stockClicks, 0);
  gControlDown = 0;
  // Space turns the stock only with a game.
  app.HandleKey(' ', 0);
  EXPECT_EQ(game->stockClicks, 1);
  gGame = nullptr;
  app.HandleKey(' ', 0);
  app.HandleKey(8, 0);
  app.Idle();
  gGame = game;
  EXPECT_EQ(game->stockClicks, 1);
}

}  // namespace
