// Card flights: the curve, the times and styles of the move kinds, the
// frames a flight draws, and where the cards land.
#include <gtest/gtest.h>

#include "DragTestEnv.h"
#include "engine/CPile.h"
#include "engine/MoveAnimation.h"
#include "shell/Players.h"
#include "support/FakeClock.h"

using namespace dragtest;

namespace {

class Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    Install();
    gAnimationOption = 1;
  }
  void TearDown() override { Uninstall(); }

  // Where the flyer was drawn into the frame buffer, frame by frame.
  static std::vector<WIBRect> FramesOf(int16_t mode) {
    std::vector<WIBRect> frames;
    for (const DrawRecord& r : RecordsOf(Buffer2()))
      if (r.mode == mode) frames.push_back(r.dst);
    return frames;
  }

  qeltest::FakeClock clock{5000, 1};
};

TEST(FlightCurve, StartsAtTheStartAndEndsExactlyAtTheEnd) {
  gCardWidth = 56;
  gCardHeight = 80;
  struct Case {
    WIBPoint from, to, velocity;
  } cases[] = {
      {{200, 300}, {20, 650}, {0, 0}},
      {{200, 300}, {200, 300}, {-240, 500}},
      {{13, 7}, {411, 733}, {-333, 497}},  // odd tangents: half-pixel coefficients
      {{400, 700}, {0, 0}, {500, -500}},
  };
  for (const Case& c : cases) {
    FlightCurve curve;
    ComputeFlightCurve(&c.from, &c.to, &c.velocity, &curve);
    WIBRect start, end;
    CardRectOnCurve(&start, 0.0f, curve);
    CardRectOnCurve(&end, 1.0f, curve);
    EXPECT_TRUE(SameRect(start, CardAt(c.from.v, c.from.h)));
    EXPECT_TRUE(SameRect(end, CardAt(c.to.v, c.to.h)));
  }
  // With no launch speed the curve is the smooth step: half-way at t = 0.5.
  const WIBPoint from{0, 0}, to{100, 300}, still{0, 0};
  FlightCurve curve;
  ComputeFlightCurve(&from, &to, &still, &curve);
  WIBRect middle;
  PileRectOnCurve(200, &middle, 0.5f, curve);
  EXPECT_TRUE(SameRect(middle, Rect(50, 150, 250, 206)));
}

// Each move kind's flight, timed on the fake clock (one reading per frame):
// a card or a sub-pile spans its time to the millisecond, give or take the
// readings around it; kinds without a flight take none.
TEST_F(Flight, EachMoveKindFliesForItsTime) {
  const uint32_t card[] = {266, 133, 399, 133, 399, 199, 266, 266, 0, 99, 99, 0, 0};
  const uint32_t pile[] = {266, 133, 399, 133, 399, 199, 266, 266, 0, 0, 0, 0, 0};
  const WIBRect from = CardAt(200, 300), to = CardAt(20, 650);
  const int16_t ranks[3] = {0, 5, 4}, suits[3] = {0, 2, 3};
  for (int16_t kind = 0; kind <= 12; kind++) {
    WIBPoint velocity{0, 0};
    uint32_t before = clock.Now();
    AnimateCardMove(5, 2, &from, &to, &velocity, kind);
    uint32_t spent = clock.Now() - before;
    EXPECT_GE(spent, card[kind]) << "one card, kind " << kind;
    EXPECT_LE(spent, card[kind] + 3) << "one card, kind " << kind;

    velocity = WIBPoint{0, 0};
    before = clock.Now();
    AnimatePileMove(2, ranks, suits, &from, &to, &velocity, 18, kind);
    spent = clock.Now() - before;
    EXPECT_GE(spent, pile[kind]) << "sub-pile, kind " << kind;
    EXPECT_LE(spent, pile[kind] + 3) << "sub-pile, kind " << kind;
  }
}

TEST(FlightCurve, MadeUpVelocityTurnsFortyFiveDegreesOffTheLine) {
  gCardWidth = 56;
  gCardHeight = 80;
  struct Case {
    WIBRect from, to;
    WIBPoint expected;
  } cases[] = {
      {CardAt(100, 100), CardAt(100, 400), {28, 28}},    // right: turned downwards
      {CardAt(100, 400), CardAt(100, 100), {28, -28}},   // left: turned downwards too
      {CardAt(100, 100), CardAt(300, 100), {28, -28}},   // straight down
      {CardAt(300, 100), CardAt(100, 100), {-28, 28}},   // straight up
  };
  for (const Case& c : cases) {
    const WIBPoint v = MadeUpVelocity(&c.from, &c.to);
    EXPECT_EQ(v.h, c.expected.h);
    EXPECT_EQ(v.v, c.expected.v);
  }
}

TEST_F(Flight, LaunchVelocityIsScaledAndClampedInPlace) {
  WIBPoint velocity{-30, 100};
  const WIBRect from = CardAt(200, 300), to = CardAt(20, 650);
  AnimateCardMove(1, 1, &from, &to, &velocity, 2);
  EXPECT_EQ(velocity.h, 500);  // 800 clamped
  EXPECT_EQ(velocity.v, -240);
}

TEST_F(Flight, LastFrameIsExactlyAtTheDestinationEvenWhenTheClockJumps) {
  for (uint32_t step : {1u, 7u, 1000u}) {
    gLog.clear();
    clock.SetStep(step);
    WIBPoint velocity{-30, 100};
    const WIBRect from = CardAt(200, 300), to = CardAt(20, 650);
    AnimateCardMove(5, 2, &from, &to, &velocity, 2);
    const std::vector<WIBRect> frames = FramesOf(kCopyFromCardsView);
    ASSERT_GE(frames.size(), 2u) << "step " << step;
    EXPECT_TRUE(SameRect(frames.front(), from));
    EXPECT_TRUE(SameRect(frames.back(), to)) << "step " << step;
  }
}

TEST_F(Flight, FramesCopyOnlyTheCardsOldAndNewPlaces) {
  WIBPoint velocity{0, 0};
  const WIBRect from = CardAt(200, 300), to = CardAt(20, 650);
  AnimateCardMove(5, 2, &from, &to, &velocity, 4);
  const std::vector<DrawRecord> copies = ScreenCopies();
  ASSERT_GT(copies.size(), 100u);
  for (const DrawRecord& r : copies) {
    EXPECT_LE(r.dst.right - r.dst.left, 2 * gCardWidth + 4);
    EXPECT_LE(r.dst.bottom - r.dst.top, 2 * gCardHeight + 4);
  }
}

TEST_F(Flight, NoFrameIsDrawnOutsideTheWindow) {
  // Thrown hard towards the corner it lands next to: the curve swings past
  // the window's edges, the card does not.
  WIBPoint velocity{100, 100};
  const WIBRect from = CardAt(300, 600), to = CardAt(410, 740);
  AnimateCardMove(5, 2, &from, &to, &velocity, 2);
  const WIBRect window = Rect(0, 0, gWindowHeight, gWindowWidth);
  const std::vector<WIBRect> frames = FramesOf(kCopyFromCardsView);
  ASSERT_FALSE(frames.empty());
  for (const WIBRect& r : frames) EXPECT_TRUE(Contains(window, r));
  EXPECT_TRUE(SameRect(frames.back(), to));
}

TEST_F(Flight, ReturnTimeDependsOnHowFarTheCardWasReleased) {
  TestGame game;
  game.Fill(1, {{1, 1}, {2, 2}, {3, 3}});
  const WIBRect home = game.CardRect(1, 3);
  struct Case {
    int16_t dh, dv;
    bool subPile;
    uint32_t ms;
  } cases[] = {
      {4, 5, false, 133},   // 9 pixels: the short way
      {5, 5, false, 266},   // 10 pixels
      {5, 5, true, 399},    // a sub-pile from 10 pixels
  };
  for (const Case& c : cases) {
    gLog.clear();
    WIBRect released = home;
    released.top = static_cast<int16_t>(released.top + c.dv);
    released.bottom = static_cast<int16_t>(released.bottom + c.dv);
    released.left = static_cast<int16_t>(released.left + c.dh);
    released.right = static_cast<int16_t>(released.right + c.dh);
    WIBPoint velocity{0, 0};
    const uint32_t before = clock.Now();
    if (c.subPile) {
      int16_t ranks[2] = {0, 3}, suits[2] = {0, 3};
      game.FlyCardsBack(&velocity, 1, ranks, suits, &released, 1, 3, 18);
    } else {
      game.FlyCardBack(&velocity, 3, 3, &released, 1, 3);
    }
    // One clock reading per frame: the flight spans its time to the
    // millisecond, give or take the readings around it.
    const uint32_t spent = clock.Now() - before;
    EXPECT_GE(spent, c.ms);
    EXPECT_LE(spent, c.ms + 3);
  }
}

TEST_F(Flight, ReleaseOnTheCardsPlaceShowsNoFlight) {
  TestGame game;
  game.Fill(1, {{1, 1}, {2, 2}});
  WIBRect home = game.CardRect(1, 2);
  WIBPoint velocity{0, 0};
  game.FlyCardBack(&velocity, 2, 2, &home, 1, 2);
  EXPECT_TRUE(ScreenCopies().empty());
  const std::vector<DrawRecord> drawn = RecordsOf(Buffer1());
  ASSERT_EQ(drawn.size(), 1u);  // the pile's top card, back in gOffscreen1
  EXPECT_TRUE(SameRect(drawn[0].dst, home));
}

TEST_F(Flight, FaceOfTheMovedCardByFlipAndKind) {
  struct Case {
    uint8_t faceUp, flip;
    int16_t kind;
    uint8_t expected;
  } cases[] = {
      {1, 1, 3, 0},   // a face-up card moved with flip arrives face down
      {0, 0, 3, 1},   // a face-down card arrives face up ...
      {0, 1, 3, 1},   // ... flip or not
      {1, 0, 3, 1},
      {0, 0, 11, 1},  // turned over in place by the pile's flip
  };
  for (const Case& c : cases) {
    TestGame game;
    game.Fill(1, {{7, 4}}, c.faceUp != 0);
    WIBRect from = game.CardRect(1, 1);
    WIBPoint velocity{0, 0};
    game.AnimateCardMove(c.kind, &velocity, &from, 1, 1, 2, 1, c.flip);
    EXPECT_EQ(game.piles[1]->IsCardFaceUp(1), c.expected)
        << "face " << int(c.faceUp) << " flip " << int(c.flip) << " kind " << c.kind;
  }
}

TEST_F(Flight, DropWithoutAnimationIsOneCopyOfTheUnion) {
  gAnimationOption = 0;
  TestGame game;
  game.Fill(1, {{5, 1}});
  game.Fill(2, {{6, 3}});
  WIBRect released = CardAt(230, 480);
  WIBPoint velocity{0, 0};
  game.AnimateCardMove(1, &velocity, &released, 1, 1, 2, 2, 0);
  const std::vector<DrawRecord> copies = ScreenCopies();
  ASSERT_EQ(copies.size(), 1u);
  WIBRect u = released;
  u.Union(game.CardRect(2, 1));
  u.Union(game.CardRect(2, 2));
  EXPECT_EQ(copies[0].mode, kCopyOffscreen2);
  EXPECT_TRUE(SameRect(copies[0].dst, u));
}

TEST_F(Flight, SubPileFliesAsOneAndLandsFaceUpInOrder) {
  TestGame game;
  game.Fill(1, {{13, 2}, {12, 3}, {11, 1}, {10, 4}});
  game.Fill(2, {{9, 1}});
  WIBRect from = game.CardRect(1, 2);
  from.Union(game.CardRect(1, 4));
  WIBPoint velocity{0, 0};
  game.AnimateCardsMove(4, &velocity, &from, 1, 2, 2, 2, 18);

  ASSERT_EQ(game.piles[1]->GetNumCards(), 1);
  ASSERT_EQ(game.piles[2]->GetNumCards(), 4);
  for (int16_t i = 2; i <= 4; i++) {
    int16_t rank = 0, suit = 0;
    game.piles[2]->GetCard(i, &rank, &suit);
    EXPECT_EQ(rank, 14 - i);
    EXPECT_TRUE(game.piles[2]->IsCardFaceUp(i));
  }
  // Rendered once into the moving-pile view, then one copy per frame.
  EXPECT_EQ(RecordsOf(MovingPile()).size(), 3u);
  const std::vector<WIBRect> frames = FramesOf(kCopyMovingPile);
  ASSERT_GT(frames.size(), 300u);
  const WIBRect landing = game.CardRect(2, 2);
  EXPECT_EQ(frames.back().top, landing.top);
  EXPECT_EQ(frames.back().left, landing.left);
  EXPECT_EQ(frames.back().bottom - frames.back().top, gCardHeight + 2 * 18);
}

}  // namespace
