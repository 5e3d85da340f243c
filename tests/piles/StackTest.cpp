// Stacks, decks and foundations.
#include <gtest/gtest.h>

#include "PileRecorder.h"
#include "engine/CDeck.h"
#include "engine/CDeckWithRedeal.h"
#include "engine/CFoundation.h"
#include "engine/CStack.h"
#include "engine/PileServices.h"

using namespace piletest;

namespace {

class Stacks : public ::testing::Test {
 protected:
  // Each test starts from freshly installed recording views, the size-2 window with 48 by 68
  // cards, and no deal in progress.
  void SetUp() override {
    qeltest::InstallRecordingViews();
    UseWindowSize(2);
    gGameInProgress = 0;
  }
  // gGameInProgress is a global that one test turns on, so it is reset before the next test runs.
  void TearDown() override {
    gGameInProgress = 0;
    qeltest::RemoveRecordingViews();
  }

  // Slot 1 of every pile here is 68 high and 48 wide, the size of a size-2 card.
  const WIBRect kFirst = MakeRect(204, 9, 272, 57);

  // Lays out the pile at slot 1 with the given capacity and adds cards of ranks 1..13 in turn, all
  // suit 1. A copy of kFirst is passed so the fixture's rect stays as it is. The log is cleared at
  // the end so each test sees only its own records.
  void Place(CPile& pile, int16_t capacity, int cards) {
    WIBRect first = kFirst;
    pile.SetPosition(&first, 0, 0, capacity, 1);
    pile.SetArea(0, 0, 0, 0);
    for (int i = 0; i < cards; i++) pile.AddCard(static_cast<int16_t>(i % 13 + 1), 1, 1, 0);
    gLog.clear();
  }
};

// Slot i sits (i - 1) / 5 pixels up and right of slot 1, so slot 12 moves by 2 and slot 28 by 5.
TEST_F(Stacks, SlotsStepOnePixelUpAndRightEveryFiveCards) {
  CStack stack;
  Place(stack, 28, 12);
  WIBRect r{};
  for (int16_t i = 1; i <= 4; i++) {
    stack.GetCardRect(i, &r);
    EXPECT_TRUE(SameRect(r, kFirst)) << i;
  }
  stack.GetCardRect(12, &r);
  EXPECT_TRUE(SameRect(r, MakeRect(202, 11, 270, 59)));
  stack.GetCardRect(28, &r);
  EXPECT_TRUE(SameRect(r, MakeRect(199, 14, 267, 62)));

  // Relaying ignores n and keeps the steps; stacks never fan or squeeze.
  WIBRect moved = MakeRect(0, 0, 68, 48);
  // Moving slot 1 to (0, 0, 68, 48) keeps slot 28's offset of 5, which gives (-5, 5, 63, 53).
  stack.SetPosition(&moved, 0, 16, 1, 0);
  stack.GetCardRect(28, &r);
  EXPECT_TRUE(SameRect(r, MakeRect(-5, 5, 63, 53)));
  stack.SetArea(0, 16, 0, 12);
  EXPECT_EQ(stack.Squeeze(), 0);
  int16_t w, h;
  stack.GetArea(&w, &h);
  EXPECT_EQ(h, 0) << "a stack takes no area";
}

// Bounds run from slot 1 to the last slot of the capacity. For 28 the offset is 5, so top is 204 -
// 5 = 199 and right is 57 + 5 = 62, even when the pile holds one card.
TEST_F(Stacks, BoundsAreAFullStackWhateverTheCount) {
  CStack stack;
  Place(stack, 28, 1);
  WIBRect bounds{};
  stack.GetBounds(&bounds);
  EXPECT_TRUE(SameRect(bounds, MakeRect(199, 9, 272, 62)));

  // Each invalidation becomes one copy from the window view, from the first and then the second
  // offscreen buffer, over the whole bounds.
  stack.InvalidateCard(1);
  stack.InvalidateCard2(0);
  auto screen = RecordsOf(Window());
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_EQ(screen[0].mode, kCopyOffscreen1);
  EXPECT_EQ(screen[1].mode, kCopyOffscreen2);
  for (const DrawRecord& r : screen) EXPECT_TRUE(SameRect(r.src, bounds));
}

TEST_F(Stacks, OnlyTheTopCardIsHitOrDrawn) {
  CStack stack;
  Place(stack, 28, 12);  // top card at (202, 11, 270, 59)
  // The first coordinate runs with top and bottom. onStep lies one pixel below the top card but
  // still inside slot 1, and onSide lies one pixel left of it. Both miss because only the top
  // card's rect counts.
  WIBPoint onTop{240, 30}, onStep{271, 30}, onSide{240, 10};
  EXPECT_EQ(stack.CardIndexAt(&onTop), 12);
  EXPECT_EQ(stack.CardIndexAt(&onStep), -1);
  EXPECT_EQ(stack.CardIndexAt(&onSide), -1);

  stack.DrawCard(11);
  stack.DrawCardHilited(3, 5);
  EXPECT_TRUE(gLog.empty());
  stack.DrawCard(12);
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_TRUE(SameRect(gLog[0].dst, MakeRect(202, 11, 270, 59)));

  // An empty stack answers 0 for a point inside slot 1.
  CStack empty;
  Place(empty, 28, 0);
  WIBPoint inSlot1{210, 20};
  EXPECT_EQ(empty.CardIndexAt(&inSlot1), 0);
}

// A card added or removed redraws the whole thick stack (mode 28).
TEST_F(Stacks, AddingAndRemovingRedrawTheWholeStack) {
  CStack stack;
  Place(stack, 28, 0);
  stack.AddCard(4, 2, 1, 1);
  stack.AddCard(5, 2, 1, 0);
  int16_t rank, suit;
  // Cards come off in the reverse order they were added: 5, then 4.
  stack.RemoveTopCard(&rank, &suit, 1, 0);
  EXPECT_EQ(rank, 5);
  stack.RemoveTopCard(&rank, &suit, 0, 1);
  EXPECT_EQ(rank, 4);
  ASSERT_EQ(gLog.size(), 2u);
  for (const DrawRecord& r : gLog) {
    EXPECT_EQ(r.mode, kDrawStack);
    EXPECT_EQ(r.pile, &stack);
    EXPECT_EQ(r.view, gOffscreen1);
  }
}

// A foundation with a base card answers index 0 with rank 0 and the base card's suit, while a
// plain pile answers suit 0. Real cards start at index 1.
TEST_F(Stacks, FoundationIndexZeroGivesItsSuit) {
  CFoundation spades;
  Place(spades, 13, 0);
  spades.SetBaseCard(1, 1);
  CPile plain;
  Place(plain, 13, 0);
  int16_t rank = -1, suit = -1;
  spades.GetCard(0, &rank, &suit);
  EXPECT_EQ(rank, 0);
  EXPECT_EQ(suit, 1);
  plain.GetCard(0, &rank, &suit);
  EXPECT_EQ(rank, 0);
  EXPECT_EQ(suit, 0);
  spades.AddCard(1, 1, 1, 0);
  spades.GetCard(1, &rank, &suit);
  EXPECT_EQ(rank, 1);
  int16_t baseRank, baseSuit;
  spades.GetBaseCard(&baseRank, &baseSuit);
  EXPECT_EQ(baseRank, 1);
  EXPECT_EQ(baseSuit, 1);
}

// An empty foundation shows the dimmed ace of its suit once it has one.
TEST_F(Stacks, EmptyFoundationShowsItsDimmedAce) {
  CFoundation hearts;
  Place(hearts, 13, 0);
  hearts.Draw();
  ASSERT_EQ(gLog.size(), 1u) << "no base card yet: only the stack";
  gLog.clear();

  hearts.SetBaseCard(1, 4);
  hearts.Draw();
  ASSERT_EQ(gLog.size(), 2u);
  EXPECT_EQ(gLog[0].mode, kDrawStack);
  EXPECT_EQ(gLog[1].mode, kDrawDimmedCard);
  EXPECT_TRUE(SameRect(gLog[1].dst, kFirst));

  gLog.clear();
  hearts.AddCard(1, 4, 1, 1);
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].mode, kDrawStack);
}

TEST_F(Stacks, EmptyFreeCellDeckIsErasedWithAMargin) {
  CDeck deck;
  // Capacity 52 puts the last slot 51 / 5 = 10 pixels up and right, so the stack spans (194, 9,
  // 272, 67) before the margin of 2 is added.
  Place(deck, 52, 1);
  deck.Draw();
  int16_t rank, suit;
  deck.RemoveTopCard(&rank, &suit, 1, 0);
  ASSERT_EQ(gLog.size(), 2u);
  EXPECT_EQ(gLog[0].mode, kDrawStack);
  EXPECT_EQ(gLog[1].mode, kErase);
  // Full-stack extent (slot 52 lies 10 up and right) grown by 2.
  EXPECT_TRUE(SameRect(gLog[1].src, MakeRect(192, 7, 274, 69)));
}

// The empty Klondike stock is a redeal button, only while a deal is on.
TEST_F(Stacks, EmptyKlondikeStockShowsTheRedealButtonDuringADeal) {
  CDeckWithRedeal stock;
  Place(stock, 52, 0);
  // The stack outline follows gDrawCommand.view, so with no deal on it lands in gOffscreen2.
  gDrawCommand.view = gOffscreen2;
  stock.Draw();
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].mode, kDrawStack);
  EXPECT_EQ(gLog[0].view, gOffscreen2);

  gGameInProgress = 1;
  for (int pressed = 0; pressed <= 1; pressed++) {
    gLog.clear();
    // Reset on each pass so the check shows the button face goes to gOffscreen1 whatever
    // gDrawCommand.view names.
    gDrawCommand.view = gOffscreen2;
    if (pressed)
      stock.DrawEmptyFrame();
    else
      stock.DrawTop();
    const DrawRecord& face = gLog.back();
    EXPECT_EQ(face.mode, kDrawImageCentred);
    EXPECT_EQ(face.view, gOffscreen1) << "the button face goes to the table buffer";
    EXPECT_EQ(face.pictureID, pressed ? 801 : 800);
  }

  gLog.clear();
  // Once a card is on the stock, DrawTop logs no centred image.
  stock.AddCard(3, 3, 0, 1);
  stock.DrawTop();
  for (const DrawRecord& r : gLog) EXPECT_NE(r.mode, kDrawImageCentred);
}

}  // namespace
