// Dragging, clicks and flings through the main window's mouse operations:
// what a press, the motions and the release make of a card, and what each
// motion draws.
#include <gtest/gtest.h>

#include <functional>

#include "DragTestEnv.h"
#include "engine/CPile.h"
#include "engine/Dragging.h"
#include "engine/NewGame.h"
#include "shell/Players.h"
#include "shell/QELApp.h"
#include "support/FakeClock.h"

using namespace dragtest;

namespace {

class Dragging : public ::testing::Test {
 protected:
  void SetUp() override {
    Install();
    gAnimationOption = 1;
    gThrowEnabled = 1;
    gGameInProgress = 1;
    game = new TestGame;
    gGame = game;
    // Pile 1: a face-down card, then 7, 6 and 5 face up; pile 2 one card.
    game->Fill(1, {{8, 1}}, false);
    game->Fill(1, {{7, 4}, {6, 1}, {5, 3}});
    game->Fill(2, {{9, 2}});
    gLog.clear();
  }
  void TearDown() override {
    gGame = nullptr;
    delete game;
    gGameInProgress = 0;
    Uninstall();
  }

  // A point on pile 1's top card (the five), 10 pixels into it.
  WIBPoint TopCardPoint() const {
    const WIBRect r = game->CardRect(1, 4);
    return WIBPoint{static_cast<int16_t>(r.top + 10), static_cast<int16_t>(r.left + 10)};
  }
  void PressTop() { Press(TopCardPoint().h, TopCardPoint().v); }
  // Moves the pointer by (dh, dv) from the press point, one millisecond on.
  void MoveBy(int16_t dh, int16_t dv) {
    clock.Advance(1);
    Drag(static_cast<int16_t>(TopCardPoint().h + dh), static_cast<int16_t>(TopCardPoint().v + dv));
  }
  void ReleaseHere() { Release(gLastMousePoint.x, gLastMousePoint.y); }

  qeltest::FakeClock clock{10000, 1};
  TestGame* game = nullptr;
};

// --- clicks ----------------------------------------------------------------------

TEST_F(Dragging, QuickPressAndReleaseIsAClick) {
  game->clickTarget = 2;
  PressTop();
  EXPECT_EQ(gTrackingMode, kTrackCardDrag);
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 2u);
  EXPECT_EQ(game->moves[0].kind, 0);  // back to its place first, where it already is
  EXPECT_EQ(game->moves[0].toPile, 1);
  EXPECT_EQ(game->moves[1].kind, 4);  // then the click's own move
  EXPECT_EQ(game->moves[1].toPile, 2);
  EXPECT_EQ(gDragMoveKind, 4);
  EXPECT_EQ(gTrackingMode, kTrackNothing);
}

TEST_F(Dragging, ClickWindowAndSlop) {
  struct Case {
    int16_t dh, dv;
    uint32_t held;
    bool click;
  } cases[] = {
      {0, 0, 500, true},   // 500 ms is still a click
      {0, 0, 501, false},  // held longer: nothing happens
      {5, 3, 0, true},     // 8 pixels: a click
      {5, 4, 0, false},    // 9 pixels: a failed drop
  };
  game->clickTarget = 2;
  for (const Case& c : cases) {
    game->moves.clear();
    PressTop();
    if (c.dh || c.dv) MoveBy(c.dh, c.dv);
    // The release reads the clock once, for the click test.
    clock.Set(gMouseDownTime + c.held);
    ReleaseHere();
    EXPECT_EQ(game->moves.size(), c.click ? 2u : 1u) << c.dh << "," << c.dv << " " << c.held;
    EXPECT_EQ(game->moves[0].kind, 0);
    EXPECT_EQ(gDragMoveKind, c.click ? 4 : 0);
  }
}

TEST_F(Dragging, ClickThatFindsNothingLeavesTheCard) {
  PressTop();
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].kind, 0);
  EXPECT_EQ(gDragMoveKind, 0);
}

// --- drops on a highlighted pile -------------------------------------------------------

TEST_F(Dragging, DropOnTheHighlightedPile) {
  game->accepting = {2};
  PressTop();
  // Over pile 2: its top card is highlighted in the table buffer.
  MoveBy(100, 5);
  MoveBy(200, 10);
  EXPECT_EQ(gDropHilited, 1);
  EXPECT_EQ(gDropPile, 2);
  bool hilited = false;
  for (const DrawRecord& r : RecordsOf(Buffer1()))
    hilited |= r.mode == kCopyFromCardsView && r.variant != kNormalVariant &&
               SameRect(r.dst, game->CardRect(2, 1));
  EXPECT_TRUE(hilited);

  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  const MoveCall& move = game->moves[0];
  EXPECT_EQ(move.kind, 1);
  EXPECT_EQ(move.toPile, 2);
  EXPECT_TRUE(SameRect(move.fromRect, gDragRect));
  // The drop's launch is a quarter of the pointer's last movement.
  EXPECT_EQ(move.velocity.h, 200 / 4);
  EXPECT_EQ(move.velocity.v, 10 / 4);
}

TEST_F(Dragging, LeavingTheHighlightedPileSendsTheCardHome) {
  game->accepting = {2};
  game->realMoves = true;
  PressTop();
  MoveBy(200, 10);
  ASSERT_EQ(gDropHilited, 1);
  MoveBy(100, 150);  // over empty table
  EXPECT_EQ(gDropHilited, 0);
  // Stand still long enough that no fling remains in the samples.
  for (int i = 0; i < 10; i++) MoveBy(100, 150);
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].kind, 0);
  EXPECT_EQ(game->piles[1]->GetNumCards(), 4);
  EXPECT_EQ(game->piles[2]->GetNumCards(), 1);
}

// --- flings --------------------------------------------------------------------------------

TEST_F(Dragging, FlingOverEmptyTableGoesToThePileInItsDirection) {
  game->accepting = {4, 6};
  PressTop();
  // Thrown to the right and let go short of pile 2, over nothing: pile 6
  // lies on, pile 4 against the throw.
  for (int16_t i = 1; i <= 6; i++) MoveBy(static_cast<int16_t>(20 * i), 0);
  EXPECT_EQ(gDropHilited, 0);
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].kind, 2);
  EXPECT_EQ(game->moves[0].toPile, 6);
  EXPECT_EQ(game->moves[0].velocity.h, 120);  // the samples' full span, not quartered
  EXPECT_EQ(game->moves[0].velocity.v, 0);
}

// Only the samples of the last 100 ms before the release (by the events'
// time stamps) carry the throw: a pointer that rested throws nothing.
TEST_F(Dragging, OnlyTheLastHundredMillisecondsOfTheDragThrow) {
  struct Case {
    uint32_t between;  // ms between the samples, 20 pixels apart
    uint32_t rest;     // ms from the last sample to the release
    int16_t kind;
    int16_t speed;     // the launch's h
  } cases[] = {
      {1, 0, 2, 120},    // all six samples are recent
      {50, 0, 2, 20},    // 0 and 50 ms old count; 100 ms old does not
      {50, 49, 2, 20},   // 49 and 99 ms old
      {50, 50, 0, 0},    // 50 and 100: one recent sample holds no speed
      {1, 1200, 0, 0},   // rested: the card flies back
  };
  game->accepting = {4, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.between << " ms apart, rested " << c.rest << " ms");
    game->moves.clear();
    PressTop();
    for (int16_t i = 1; i <= 6; i++) {
      clock.Advance(c.between);
      Drag(static_cast<int16_t>(TopCardPoint().h + 20 * i), TopCardPoint().v);
    }
    clock.Advance(c.rest);
    ReleaseHere();
    ASSERT_EQ(game->moves.size(), 1u);
    EXPECT_EQ(game->moves[0].kind, c.kind);
    if (c.kind == 2) {
      EXPECT_EQ(game->moves[0].toPile, 6);
    }
    EXPECT_EQ(game->moves[0].velocity.h, c.speed);
  }
}

TEST_F(Dragging, ThrowTargets) {
  // Released at pile 1's place; piles: 2 right, 3 up, 4 left, 5 down, 6 far
  // right (the same direction as 2), 7 a foundation up and to the right.
  const WIBRect released = game->CardRect(1, 1);
  struct Case {
    std::set<int16_t> accepting;
    int16_t clickTarget;
    WIBPoint velocity;  // v, h
    int16_t expected;   // 0: no fling
  } cases[] = {
      {{2, 3, 4, 5}, 0, {0, 20}, 2},    // right
      {{2, 3, 4, 5}, 0, {-20, 0}, 3},   // up
      {{2, 3, 4, 5}, 0, {5, -15}, 4},   // left, a little down
      {{2}, 0, {0, 7}, 0},              // 7 pixels never fling
      {{2}, 0, {0, 8}, 2},              // 8 may
      {{2}, 0, {0, -20}, 0},            // exactly opposite
      {{5}, 5, {-20, 0}, 5},            // opposite, but the click's own pile
      {{7}, 0, {20, -3}, 7},            // a foundation, thrown almost away from it
      {{2, 6}, 0, {0, 20}, 2},          // equal angles: the lower index
      {{6}, 0, {0, 20}, 6},
  };
  for (const Case& c : cases) {
    game->accepting = c.accepting;
    game->clickTarget = c.clickTarget;
    int16_t pile = -1, card = -1;
    uint8_t found = 9;
    game->FindThrowTarget(1, 4, &released, &pile, &card, &found, &c.velocity);
    EXPECT_EQ(found, c.expected != 0 ? 1 : 0) << "expected " << c.expected;
    if (c.expected != 0 && found) {
      EXPECT_EQ(pile, c.expected);
      EXPECT_EQ(card, game->piles[c.expected]->GetNumCards() + 1);
    }
  }
}

// --- the pointer samples ------------------------------------------------------------------------

TEST_F(Dragging, SamplesKeepOnePerMillisecondAndTheLastTen) {
  PressTop();
  clock.SetStep(0);
  clock.Advance(1);
  Drag(TopCardPoint().h + 3, TopCardPoint().v);
  Drag(TopCardPoint().h + 6, TopCardPoint().v);  // the same millisecond
  EXPECT_EQ(gMouseTrailCount, 2);
  EXPECT_EQ(gMouseTrail[gMouseTrailIndex].h, TopCardPoint().h + 6);

  for (int16_t i = 1; i <= 12; i++) {
    clock.Advance(1);
    Drag(static_cast<int16_t>(TopCardPoint().h + 6 + 5 * i), TopCardPoint().v);
  }
  EXPECT_EQ(gMouseTrailCount, 10);
  // Released over nothing that takes it: a fling needs a pile, so the card
  // flies back with the samples' span as its launch: nine intervals of 5.
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].velocity.h, 45);
}

TEST_F(Dragging, CardStaysInsideTheWindowWhileTheSamplesDoNot) {
  PressTop();
  MoveBy(-2000, -2000);
  EXPECT_EQ(gDragRect.left, 0);
  EXPECT_EQ(gDragRect.top, 0);
  MoveBy(3000, 3000);
  EXPECT_EQ(gDragRect.right, gWindowWidth);
  EXPECT_EQ(gDragRect.bottom, gWindowHeight);
  EXPECT_EQ(gMouseTrail[gMouseTrailIndex].h, TopCardPoint().h + 3000);
}

TEST_F(Dragging, SubPileStaysWholeInsideTheWindow) {
  const WIBRect seven = game->CardRect(1, 2);
  Press(static_cast<int16_t>(seven.left + 5), static_cast<int16_t>(seven.top + 5));
  ASSERT_EQ(gTrackingMode, kTrackCardsDrag);
  clock.Advance(1);
  Drag(seven.left, 3000);
  EXPECT_EQ(gDragRect.bottom, gWindowHeight);
  EXPECT_EQ(gDragRect.bottom - gDragRect.top, gCardHeight + 2 * 18);
}

// --- frames ------------------------------------------------------------------------------------------

TEST_F(Dragging, EachMotionCopiesOnlyWhatChanged) {
  PressTop();
  gLog.clear();
  MoveBy(10, 10);  // overlapping: one copy of the union
  std::vector<DrawRecord> copies = ScreenCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].mode, kCopyOffscreen2);
  EXPECT_LE(copies[0].dst.right - copies[0].dst.left, gCardWidth + 10 + 4);

  gLog.clear();
  MoveBy(10, 10);  // the image did not move: nothing is drawn
  EXPECT_TRUE(gLog.empty());

  gLog.clear();
  const WIBRect before = gDragRect;
  MoveBy(10, 200);  // apart: the old place repaired, the card drawn
  copies = ScreenCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].mode, kCopyOffscreen1);
  EXPECT_TRUE(SameRect(copies[0].dst, before));
  EXPECT_EQ(copies[1].mode, kCopyOffscreen2);
  EXPECT_TRUE(SameRect(copies[1].dst, gDragRect));
}

TEST_F(Dragging, SubPileDragDropsTheWholeRun) {
  game->accepting = {2};
  const WIBRect seven = game->CardRect(1, 2);
  Press(static_cast<int16_t>(seven.left + 5), static_cast<int16_t>(seven.top + 5));
  ASSERT_EQ(gTrackingMode, kTrackCardsDrag);
  EXPECT_EQ(gMovingPileCount, 3);
  EXPECT_EQ(RecordsOf(MovingPile()).size(), 3u);  // rendered once
  clock.Advance(1);
  const WIBRect target = game->CardRect(2, 1);
  Drag(static_cast<int16_t>(target.left + 5), static_cast<int16_t>(target.top + 20));
  ASSERT_EQ(gDropHilited, 1);
  Release(0, 0);
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_TRUE(game->moves[0].subPile);
  EXPECT_EQ(game->moves[0].kind, 1);
  EXPECT_EQ(game->moves[0].fromIndex, 2);
  EXPECT_EQ(game->moves[0].fromRect.bottom - game->moves[0].fromRect.top, gCardHeight + 2 * 18);
}

// --- the table may not change under a drag ------------------------------------------------

TEST_F(Dragging, CardGoneFromItsPileAtTheReleaseIsNotMoved) {
  game->accepting = {2};
  PressTop();
  MoveBy(200, 10);
  ASSERT_EQ(gDropHilited, 1);
  int16_t rank = 0, suit = 0;
  game->piles[1]->RemoveTopCard(&rank, &suit, 0, 0);  // taken away meanwhile
  gLog.clear();
  ReleaseHere();
  EXPECT_TRUE(game->moves.empty());
  EXPECT_EQ(gTrackingMode, kTrackNothing);
  // The table is shown again as the piles now hold it.
  const std::vector<DrawRecord> copies = ScreenCopies();
  ASSERT_FALSE(copies.empty());
  EXPECT_TRUE(SameRect(copies.back().dst, Rect(0, 0, gWindowHeight, gWindowWidth)));
}

// A menu or dialog taking the pointer (the window's grab broken or
// shadowed) ends the drag as a drop nothing takes, even over a pile that
// would: the card flies home, the target is drawn plainly again, and the
// release that comes later drops nothing.
TEST_F(Dragging, LosingThePointerSendsTheCardHome) {
  game->accepting = {2};
  const auto hilitedTarget = [this](bool hilited) {
    int found = 0;
    for (const DrawRecord& r : RecordsOf(Buffer1()))
      found += r.mode == kCopyFromCardsView && (r.variant != kNormalVariant) == hilited &&
               SameRect(r.dst, game->CardRect(2, 1));
    return found;
  };
  struct Case {
    const char* what;
    std::function<void()> lose;
  } cases[] = {
      {"grab broken", [] {
         GdkEventGrabBroken event = {};
         MainWindowGrabBroken(nullptr, &event, nullptr);
       }},
      {"shadowed by a menu", [] { MainWindowGrabNotify(nullptr, FALSE, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->moves.clear();
    PressTop();
    MoveBy(200, 10);
    ASSERT_EQ(gDropHilited, 1);
    gLog.clear();
    c.lose();
    EXPECT_EQ(gTrackingMode, kTrackNothing);
    EXPECT_EQ(gDropHilited, 0);
    EXPECT_EQ(hilitedTarget(false), 1) << "the target is shown plainly again";
    ASSERT_EQ(game->moves.size(), 1u);
    EXPECT_EQ(game->moves[0].kind, 0);  // home, whatever pile was lit
    ReleaseHere();
    EXPECT_EQ(game->moves.size(), 1u) << "the late release dropped something";
  }

  // A keyboard grab lost, or the grab given back, leaves the drag alone;
  // so does a dialog that the drop itself shows (an alert after a refused
  // sub-pile).
  game->moves.clear();
  game->duringMove = [] { MainWindowGrabNotify(nullptr, FALSE, nullptr); };
  PressTop();
  MoveBy(200, 10);
  GdkEventGrabBroken keyboard = {};
  keyboard.keyboard = TRUE;
  MainWindowGrabBroken(nullptr, &keyboard, nullptr);
  MainWindowGrabNotify(nullptr, TRUE, nullptr);
  EXPECT_EQ(gTrackingMode, kTrackCardDrag);
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].kind, 1);
}

TEST_F(Dragging, SecondPressAndTableKeysWaitForTheRelease) {
  QELApp app;
  game->accepting = {2};
  PressTop();
  MoveBy(200, 10);
  Press(50, 50);                       // another button
  app.HandleKey(' ', 0);               // turn the stock
  app.HandleKey('k', 0);               // highlight the kings
  EXPECT_EQ(game->mouseDowns, 1);
  EXPECT_EQ(game->stockClicks, 0);
  EXPECT_EQ(gTrackingMode, kTrackCardDrag);
  ReleaseHere();
  ASSERT_EQ(game->moves.size(), 1u);
  EXPECT_EQ(game->moves[0].kind, 1);
  app.HandleKey(' ', 0);
  EXPECT_EQ(game->stockClicks, 1);
}

}  // namespace
