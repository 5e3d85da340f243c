// Cards in piles: hit tests, adding and removing, the shuffle, the flip and
// the flash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "PileRecorder.h"
#include "engine/PileServices.h"

using namespace piletest;

namespace {

class PileCards : public ::testing::Test {
 protected:
  void SetUp() override {
    qeltest::InstallRecordingViews();
    UseWindowSize(2);
    gAnimationOption = 0;
  }
  void TearDown() override {
    gAnimationOption = 1;
    qeltest::RemoveRecordingViews();
  }

  // A vertical fan from (100, 50) with spacing 16.
  void MakeFanned(CPile& pile, int cards) {
    WIBRect first = MakeRect(100, 50, static_cast<int16_t>(100 + gCardHeight),
                             static_cast<int16_t>(50 + gCardWidth));
    pile.SetPosition(&first, 0, 16, 52, 1);
    for (int i = 0; i < cards; i++) pile.AddCard(static_cast<int16_t>(13 - i), 1, 1, 0);
    gLog.clear();
  }
};

TEST_F(PileCards, CardIndexAtFindsTheTopmostCardUnderThePoint) {
  CPile pile;
  MakeFanned(pile, 3);  // cards at tops 100, 116, 132; 68 high, 48 wide
  struct Case {
    int16_t v, h, index;
  } cases[] = {
      {100, 50, 1},   // top-left corner of card 1, above card 2
      {115, 97, 1},   // last row and column of card 1 that card 2 does not cover
      {120, 60, 2},   // inside cards 1 and 2: the higher one wins
      {150, 60, 3},   // inside all three
      {199, 97, 3},   // last pixel of the top card
      {200, 60, -1},  // bottom edge is exclusive
      {150, 98, -1},  // right edge is exclusive
      {99, 60, -1},
  };
  for (const Case& c : cases) {
    WIBPoint p{c.v, c.h};
    EXPECT_EQ(pile.CardIndexAt(&p), c.index) << c.v << "," << c.h;
  }

  CPile empty;
  MakeFanned(empty, 0);
  WIBPoint inside{110, 60}, outside{170, 60};
  EXPECT_EQ(empty.CardIndexAt(&inside), 0);
  EXPECT_EQ(empty.CardIndexAt(&outside), -1) << "slot 2's place is not the empty pile's";
}

TEST_F(PileCards, OverlapWithRectMeasuresTheTopCardOrTheEmptyPlace) {
  CPile pile;
  MakeFanned(pile, 3);  // top card (132, 50, 200, 98)
  WIBRect over = MakeRect(190, 90, 258, 138);
  PileOverlap o = pile.OverlapWithRect(&over);
  EXPECT_EQ(o.index, 3);
  EXPECT_EQ(o.area, 10 * 8);

  WIBRect away = MakeRect(300, 300, 368, 348);
  o = pile.OverlapWithRect(&away);
  EXPECT_EQ(o.index, 3) << "the top card's index even without overlap";
  EXPECT_EQ(o.area, 0);

  WIBRect onCardOneOnly = MakeRect(60, 50, 110, 98);  // meets card 1, not the top card
  EXPECT_EQ(pile.OverlapWithRect(&onCardOneOnly).area, 0);

  CPile empty;
  MakeFanned(empty, 0);  // slot 1 (100, 50, 168, 98)
  WIBRect partly = MakeRect(150, 80, 218, 128);
  o = empty.OverlapWithRect(&partly);
  EXPECT_EQ(o.index, 0);
  EXPECT_EQ(o.area, 18 * 18) << "the dragged card's overlap, not slot 1's whole area";
  o = empty.OverlapWithRect(&away);
  EXPECT_EQ(o.area, -1);
  EXPECT_EQ(o.index, -1);
}

TEST_F(PileCards, GetCardRectAndGetCardAtTheEdgesOfThePile) {
  CPile pile;
  MakeFanned(pile, 2);
  WIBRect r = MakeRect(1, 2, 3, 4);
  pile.GetCardRect(0, &r);
  EXPECT_TRUE(SameRect(r, MakeRect(100, 50, 168, 98)));
  WIBRect untouched = MakeRect(1, 2, 3, 4);
  pile.GetCardRect(-1, &untouched);
  EXPECT_TRUE(SameRect(untouched, MakeRect(1, 2, 3, 4)));

  int16_t rank = -1, suit = -1;
  for (int16_t i : {0, 3, -2}) {
    pile.GetCard(i, &rank, &suit);
    EXPECT_EQ(rank, 0) << i;
    EXPECT_EQ(suit, 0) << i;
  }
  pile.GetCard(2, &rank, &suit);
  EXPECT_EQ(rank, 12);
  EXPECT_EQ(suit, 1);
}

TEST_F(PileCards, RemoveTopCardClearsTheSlotAndDrawsAsAsked) {
  CPile pile;
  MakeFanned(pile, 2);
  int16_t rank, suit;
  pile.RemoveTopCard(&rank, &suit, 1, 1);
  EXPECT_EQ(rank, 12);
  EXPECT_EQ(suit, 1);
  EXPECT_EQ(pile.GetNumCards(), 1);
  const CCard* slot = pile.GetCardRecord(2);
  EXPECT_EQ(slot->rank, 0);
  EXPECT_EQ(slot->suit, 0);
  EXPECT_EQ(slot->faceUp, 1);

  // The slot is drawn as background, then the new top card, which is the
  // bottom one: on the empty place drawn afresh.
  auto drawn = RecordsOf(gOffscreen1);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].mode, kCopyBackground);
  EXPECT_TRUE(SameRect(drawn[0].dst, MakeRect(116, 50, 184, 98)));
  EXPECT_EQ(drawn[1].mode, kErase);
  EXPECT_TRUE(SameRect(drawn[1].src, MakeRect(100, 50, 168, 98)));
  EXPECT_EQ(drawn[2].mode, kDrawPileIndentation);
  EXPECT_EQ(drawn[3].mode, kCopyFromCardsView);
  EXPECT_TRUE(SameRect(drawn[3].dst, MakeRect(100, 50, 168, 98)));

  gLog.clear();
  pile.RemoveTopCard(&rank, &suit, 0, 0);
  EXPECT_EQ(pile.GetNumCards(), 0);
  EXPECT_TRUE(gLog.empty());
}

TEST_F(PileCards, ScreenCopiesTakeThePileOrCardExtentFromEitherBuffer) {
  CPile pile;
  MakeFanned(pile, 3);
  pile.RedrawBounds();
  pile.RedrawBounds2();
  pile.InvalidateCard(2);
  pile.InvalidateCard2(0);
  auto screen = RecordsOf(Window());
  ASSERT_EQ(screen.size(), 4u);
  const WIBRect bounds = MakeRect(100, 50, 200, 98);
  const int16_t modes[4] = {kCopyOffscreen1, kCopyOffscreen2, kCopyOffscreen1, kCopyOffscreen2};
  const WIBRect rects[4] = {bounds, bounds, MakeRect(116, 50, 184, 98), MakeRect(100, 50, 168, 98)};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(screen[i].mode, modes[i]) << i;
    EXPECT_TRUE(SameRect(screen[i].src, rects[i])) << i;
    EXPECT_TRUE(SameRect(screen[i].dst, rects[i])) << i;
  }
}

// The deal's shuffle: the stock filled suit by suit, ace to king, then the
// 51 exchanges.  The expected permutation comes from the C library's own
// generator, of which the program's is an exact copy.
TEST_F(PileCards, ShuffleIsTheExactPermutationOfTheSeed) {
  for (uint32_t seed : {1u, 2u, 12345u, 0xFFFFFFFFu, 0u}) {
    CPile stock;
    WIBRect first = MakeRect(200, 10, static_cast<int16_t>(200 + gCardHeight),
                             static_cast<int16_t>(10 + gCardWidth));
    stock.SetPosition(&first, 0, 0, 52, 1);
    std::vector<std::pair<int, int>> expected(53);
    for (int16_t suit = 1; suit <= 4; suit++)
      for (int16_t rank = 1; rank <= 13; rank++) {
        stock.AddCard(rank, suit, 0, 0);
        expected[stock.GetNumCards()] = {rank, suit};
      }

    srand(seed);
    for (int i = 1; i <= 51; i++) {
      int j = i + static_cast<int>((rand() & 0xFFFF) % static_cast<unsigned>(52 - i + 1));
      std::swap(expected[i], expected[j]);
    }

    SeedRandom(seed);
    stock.Shuffle();
    for (int16_t i = 1; i <= 52; i++) {
      int16_t rank, suit;
      stock.GetCard(i, &rank, &suit);
      ASSERT_EQ(rank, expected[i].first) << "seed " << seed << ", card " << i;
      ASSERT_EQ(suit, expected[i].second) << "seed " << seed << ", card " << i;
      EXPECT_EQ(stock.IsCardFaceUp(i), 0) << "face flags stay";
    }
  }
}

TEST_F(PileCards, ShuffleOfOneCardChangesNothing) {
  CPile pile;
  MakeFanned(pile, 1);
  SeedRandom(7);
  pile.Shuffle();
  int16_t rank, suit;
  pile.GetCard(1, &rank, &suit);
  EXPECT_EQ(rank, 13);
  EXPECT_EQ(suit, 1);
  EXPECT_TRUE(gLog.empty());
}

// With the animation off the flip shows only its last frame: the card lies
// in the pile again, turned over, and only its rectangle reaches the screen.
TEST_F(PileCards, FlipWithoutAnimationDrawsOnlyTheLastFrame) {
  CPile pile;
  WIBRect first = MakeRect(100, 50, static_cast<int16_t>(100 + gCardHeight),
                           static_cast<int16_t>(50 + gCardWidth));
  pile.SetPosition(&first, 0, 16, 52, 1);
  pile.AddCard(5, 3, 1, 0);
  pile.AddCard(9, 4, 0, 0);
  gLog.clear();
  const WIBRect r0 = MakeRect(116, 50, 184, 98);

  pile.FlipAnimation();

  EXPECT_EQ(pile.GetNumCards(), 2);
  EXPECT_EQ(pile.IsCardFaceUp(2), 1);
  int16_t rank, suit;
  pile.GetCard(2, &rank, &suit);
  EXPECT_EQ(rank, 9);
  EXPECT_EQ(suit, 4);

  ASSERT_EQ(gLog.size(), 8u);
  // Taken off: its slot erased to the background, the card below (the
  // bottom one) redrawn on the empty place.
  EXPECT_EQ(gLog[0].view, gOffscreen1);
  EXPECT_EQ(gLog[0].mode, kCopyBackground);
  EXPECT_EQ(gLog[1].mode, kErase);
  EXPECT_EQ(gLog[2].mode, kDrawPileIndentation);
  EXPECT_EQ(gLog[3].view, gOffscreen1);
  EXPECT_TRUE(SameRect(gLog[3].dst, first));
  // The table without the card kept in the second buffer.
  EXPECT_EQ(gLog[4].view, gOffscreen2);
  EXPECT_EQ(gLog[4].mode, kCopyOffscreen1);
  EXPECT_TRUE(SameRect(gLog[4].src, r0));
  // Frame 13: restore, lay the card down turned over, show it.
  EXPECT_EQ(gLog[5].view, gOffscreen1);
  EXPECT_EQ(gLog[5].mode, kCopyOffscreen2);
  EXPECT_TRUE(SameRect(gLog[5].src, r0));
  EXPECT_EQ(gLog[6].view, gOffscreen1);
  EXPECT_EQ(gLog[6].mode, kCopyFromCardsView);
  EXPECT_TRUE(SameRect(gLog[6].dst, r0));
  EXPECT_EQ(gLog[7].view, Window());
  EXPECT_EQ(gLog[7].mode, kCopyOffscreen1);
  EXPECT_TRUE(SameRect(gLog[7].src, r0));
  EXPECT_TRUE(SameRect(gLog[7].dst, r0));
}

// Animated, the card narrows about its centre, shows its other face from
// frame 7 and widens again; frames without height draw no card.
TEST_F(PileCards, FlipFramesNarrowAndTurnTheCard) {
  gAnimationOption = 1;
  for (int16_t size : {1, 2}) {
    UseWindowSize(size);
    CPile pile;
    WIBRect first = MakeRect(10, 10, static_cast<int16_t>(10 + gCardHeight),
                             static_cast<int16_t>(10 + gCardWidth));
    pile.SetPosition(&first, 0, 16, 52, 1);
    pile.AddCard(1, 2, 0, 0);
    gLog.clear();

    pile.FlipAnimation();

    std::vector<DrawRecord> cards;  // the frames' card drawings
    int screenCopies = 0;
    bool afterFirstRestore = false;
    for (const DrawRecord& r : gLog) {
      if (r.view == Window()) screenCopies++;
      if (r.view == gOffscreen1 && r.mode == kCopyOffscreen2) afterFirstRestore = true;
      if (afterFirstRestore && r.view == gOffscreen1 &&
          (r.mode == kCopyFromCardsView || r.mode == kCopyCardBack))
        cards.push_back(r);
    }
    EXPECT_EQ(screenCopies, 13) << "size " << size;
    const int insets[13] = {2, 4, 8, 12, 18, 27, 27, 18, 12, 8, 4, 2, 0};
    std::vector<int> expectedFrames;
    for (int f = 1; f <= 13; f++)
      if (gCardHeight - 2 * insets[f - 1] > 0) expectedFrames.push_back(f);
    ASSERT_EQ(cards.size(), expectedFrames.size()) << "size " << size;
    for (size_t k = 0; k < cards.size(); k++) {
      int f = expectedFrames[k];
      EXPECT_EQ(cards[k].dst.top, first.top + insets[f - 1]) << "frame " << f;
      EXPECT_EQ(cards[k].dst.bottom, first.bottom - insets[f - 1]) << "frame " << f;
      EXPECT_EQ(cards[k].mode, f < 7 ? kCopyCardBack : kCopyFromCardsView) << "frame " << f;
    }
    EXPECT_EQ(pile.IsCardFaceUp(1), 1);
  }
}

TEST_F(PileCards, FlipOfAnEmptyPileDoesNothing) {
  CPile pile;
  MakeFanned(pile, 0);
  pile.FlipAnimation();
  EXPECT_TRUE(gLog.empty());
}

// The flash shows the top card highlighted on the screen, then normal again.
TEST_F(PileCards, FlashCardShowsTheHighlightThenTheNormalCard) {
  CPile pile;
  MakeFanned(pile, 2);
  gDrawCommand.view = gOffscreen2;
  EXPECT_EQ(pile.FlashCard(2), 1);
  ASSERT_EQ(gLog.size(), 4u);
  EXPECT_EQ(gLog[0].view, gOffscreen1);
  EXPECT_EQ(gLog[0].mode, kCopyFromCardsView);
  EXPECT_EQ(gLog[0].variant, 1);
  EXPECT_EQ(gLog[1].view, Window());
  EXPECT_EQ(gLog[2].view, gOffscreen1);
  EXPECT_EQ(gLog[2].variant, 2);
  EXPECT_EQ(gLog[3].view, Window());
  EXPECT_TRUE(SameRect(gLog[3].src, MakeRect(100, 50, 184, 98)));
}

TEST_F(PileCards, HighlightKindsChooseTheRendering) {
  CPile pile;
  MakeFanned(pile, 1);
  pile.DrawCardHilited(1, 1);
  pile.DrawCardHilited(1, 5);
  pile.DrawCardHilited(1, 0);
  ASSERT_EQ(gLog.size(), 3u);
  EXPECT_EQ(gLog[0].variant, 0);
  EXPECT_EQ(gLog[1].variant, 1);
  EXPECT_EQ(gLog[2].variant, 1);
  EXPECT_EQ(gDrawCommand.variant, 2);
}

}  // namespace
