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

// Each test gets a fresh TestGame as gGame, marked in progress, with no modifiers and an empty
// highlight list keyed to space. TearDown clears gGame before deleting it and calls Uninstall
// last.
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

  // Declared before app, so the clock is built first and outlives the application object.
  qeltest::FakeClock clock{20000, 1};
  QELApp app;
  TestGame* game = nullptr;
};

// Three foundation cards give lastScore 3, but only when Idle runs with nothing tracked.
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

// 'k' lights highlight 13 and remembers the key. Releasing another key changes nothing, and
// releasing 'k' clears the highlight and restores the space key.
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

// With the invert option set, holding Shift hides the playable highlight and releasing Shift shows
// it.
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
  // Stopping the timer first shows that this key started it.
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
  // With no game, space, backspace (8) and Idle must leave the stock alone. gGame is restored so
  // TearDown deletes the game.
  gGame = nullptr;
  app.HandleKey(' ', 0);
  app.HandleKey(8, 0);
  app.Idle();
  gGame = game;
  EXPECT_EQ(game->stockClicks, 1);
}

}  // namespace

namespace {

// Builds its own game through NewGame, so it installs and cleans up without the fixture.
TEST(AppTick, WonDealIsFollowedByTheNextDeal) {
  qeltest::FakeClock clock{30000, 1};
  Install();
  QELApp app;
  gGameType = 12;
  NewGame(0, 0);
  ASSERT_NE(gGame, nullptr);
  // Every card goes home, as the last move of a won deal leaves them.
  for (int16_t p = 1; p <= gGame->GetNumPiles(); p++) {
    CPile* pile = gGame->piles[p];
    int16_t rank = 0, suit = 0;
    while (pile->GetNumCards() > 0) pile->RemoveTopCard(&rank, &suit, 0, 0);
  }
  // One foundation per suit, starting at firstFoundation, each filled ace to king.
  for (int16_t suit = 1; suit <= 4; suit++)
    for (int16_t rank = 1; rank <= 13; rank++)
      gGame->piles[gGame->firstFoundation + suit - 1]->AddCard(rank, suit, 1, 0);
  ASSERT_EQ(gGame->CountFoundationCards(), 52);

  gTrackingMode = kTrackCardDrag;  // nothing happens while a card is carried
  app.Idle();
  EXPECT_EQ(gGame->CountFoundationCards(), 52);

  // With all 52 cards home and nothing tracked, Idle deals again: the foundations hold fewer
  // cards, piles 2 to 8 hold some, and the game stays in progress.
  gTrackingMode = kTrackNothing;
  app.Idle();
  ASSERT_NE(gGame, nullptr);
  EXPECT_LT(gGame->CountFoundationCards(), 52);
  int16_t onTableau = 0;
  for (int16_t p = 2; p <= 8; p++) onTableau = static_cast<int16_t>(onTableau + gGame->piles[p]->GetNumCards());
  EXPECT_GT(onTableau, 0);
  EXPECT_EQ(gGameInProgress, 1);

  // The deal came from NewGame, so the test deletes it itself.
  delete gGame;
  gGame = nullptr;
  gGameInProgress = 0;
  Uninstall();
}

}  // namespace
