// FreeCell's layout at every window size, its deal, and cards that stay in
// the window however long a column grows.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/Dragging.h"
#include "engine/GameServices.h"
#include "shell/QELWindow.h"
#include "support/HeadlessGame.h"

namespace {

// Reads the rect of card 1, even from an empty pile, and turns its top and left into a point's v
// and h.
WIBPoint PlaceOf(int16_t pile) {
  WIBRect rect;
  gGame->GetPile(pile)->GetCardRect(1, &rect);
  return WIBPoint{rect.top, rect.left};
}

// Expected places for one window size, with points given as v then h; a column's left is
// columnLeft plus (pile - 2) steps, counted from pile 2.
struct LayoutCase {
  int16_t size;
  int16_t cellLefts[4];
  int16_t foundationLefts[4];
  int16_t columnTop, columnLeft, columnStep;
  WIBPoint deck;
  WIBPoint score;  // v, h of the score box's digits
};

TEST(FreeCellLayout, PlacesThePilesAsWorkedOut) {
  // For example, at size 2 pile 4 sits at 105 + 2 * 54 = 213; sizes 2 and 3 differ only in the
  // deck's v (255 against 315).
  const LayoutCase cases[] = {
      {1, {169, 213, 257, 301}, {43, 87, 382, 426}, 76, 81, 44, {235, 10}, {256, 8}},
      {2, {213, 264, 315, 366}, {106, 157, 426, 477}, 95, 105, 54, {255, 10}, {8, 8}},
      {3, {213, 264, 315, 366}, {106, 157, 426, 477}, 95, 105, 54, {315, 10}, {8, 8}},
      {4, {279, 341, 403, 465}, {80, 142, 601, 663}, 110, 155, 62, {400, 10}, {454, 8}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    // Each size gets its own game, dealt with seed 1, so one case's table cannot leak into the
    // next.
    qeltest::HeadlessGame game(c.size);
    game.Deal(kFreeCellGameType, 1, false);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(PlaceOf(int16_t(CFreeCell::kFirstCell + i)).h, c.cellLefts[i]);
      EXPECT_EQ(PlaceOf(int16_t(CFreeCell::kFirstCell + i)).v, 10);
      EXPECT_EQ(PlaceOf(int16_t(CFreeCell::kFirstFoundation + i)).h, c.foundationLefts[i]);
      EXPECT_EQ(PlaceOf(int16_t(CFreeCell::kFirstFoundation + i)).v, 10);
    }
    for (int16_t p = CFreeCell::kFirstColumn; p <= CFreeCell::kLastColumn; p++) {
      EXPECT_EQ(PlaceOf(p).v, c.columnTop);
      EXPECT_EQ(PlaceOf(p).h, c.columnLeft + (p - 2) * c.columnStep);
    }
    EXPECT_EQ(PlaceOf(CFreeCell::kDeck).v, c.deck.v);
    EXPECT_EQ(PlaceOf(CFreeCell::kDeck).h, c.deck.h);
    EXPECT_EQ(gGame->scoreBoxV, c.score.v);
    EXPECT_EQ(gGame->scoreBoxH, c.score.h);
  }
}

// Sizes run to 7, past the four worked out above, since only the bottom edge and the overlap are
// checked here.
TEST(FreeCellLayout, EveryCardOfTheLongestColumnStaysInTheWindow) {
  for (int16_t size = 1; size <= 7; size++) {
    SCOPED_TRACE("size " + std::to_string(size));
    qeltest::HeadlessGame game(size);
    game.Deal(kFreeCellGameType, 1, false);
    // Seven dealt cards under a king, then the queen down to the ace.
    qeltest::SetPileCards(2, {{2, 1}, {9, 3}, {4, 2}, {7, 4}, {5, 1}, {3, 3}, {13, 1},
                              {12, 4}, {11, 1}, {10, 4}, {9, 1}, {8, 4}, {7, 1}, {6, 4},
                              {5, 2}, {4, 3}, {3, 2}, {2, 4}, {1, 2}});
    // Column 2 holds 19 cards: the king is the seventh, then twelve from queen down to ace.
    CPile* column = gGame->GetPile(2);
    ASSERT_EQ(column->GetNumCards(), 19);
    // Zeroed only for form; it is read only from the second card on, after the first has filled
    // it.
    WIBRect previous{};
    for (int16_t i = 1; i <= 19; i++) {
      WIBRect rect;
      column->GetCardRect(i, &rect);
      EXPECT_LE(rect.bottom, gWindowHeight) << "card " << i;
      if (i > 1) {
        EXPECT_GT(rect.top, previous.top) << "card " << i << " hides the one below";
      }
      previous = rect;
    }
  }
}

// Piles up to 5 must hold seven cards and the later columns six, and with the deck empty all 52
// land in the columns.
TEST(FreeCellDeal, FillsFourColumnsOfSevenAndFourOfSixFaceUp) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 42, false);
  EXPECT_EQ(gGame->GetNumPiles(), 17);
  EXPECT_EQ(gGame->firstFoundation, 14);
  EXPECT_EQ(gGame->cardsToWin, 52);
  EXPECT_EQ(gGame->GetPile(CFreeCell::kDeck)->GetNumCards(), 0);
  std::set<int> cards;
  for (int16_t p = CFreeCell::kFirstColumn; p <= CFreeCell::kLastColumn; p++) {
    CPile* column = gGame->GetPile(p);
    EXPECT_EQ(column->GetNumCards(), p <= 5 ? 7 : 6) << "column " << p;
    for (int16_t i = 1; i <= column->GetNumCards(); i++) {
      int16_t rank, suit;
      column->GetCard(i, &rank, &suit);
      EXPECT_EQ(column->IsCardFaceUp(i), 1);
      // Suit times 16 plus rank is a distinct key per card while rank stays below 16, so 52 keys
      // mean no card is dealt twice.
      cards.insert(suit * 16 + rank);
    }
  }
  EXPECT_EQ(cards.size(), 52u);
  // Every pile from the first cell through the last foundation must start empty.
  for (int16_t p = CFreeCell::kFirstCell; p <= CFreeCell::kLastFoundation; p++) {
    EXPECT_EQ(gGame->GetPile(p)->GetNumCards(), 0) << "pile " << p;
  }
}

// Seed 43 must give another table and seed 42 again the first, so the deal depends on the seed
// alone.
TEST(FreeCellDeal, TheSameSeedDealsTheSameTable) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 42, false);
  const std::string first = qeltest::TableText();
  game.Deal(kFreeCellGameType, 43, false);
  EXPECT_NE(qeltest::TableText(), first);
  game.Deal(kFreeCellGameType, 42, false);
  EXPECT_EQ(qeltest::TableText(), first);
}

// The stock click must move no card and record no undo step.
TEST(FreeCellDeal, TheStockKeyChangesNothing) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 42, false);
  const std::string dealt = qeltest::TableText();
  gGame->ClickStock(1);
  EXPECT_EQ(qeltest::TableText(), dealt);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
}

// A press on a column or a cell picks up the card under the pointer, alone
// when it is the top card, with the cards on it otherwise; presses on the
// deck, a foundation or an empty place pick up nothing.
TEST(FreeCellMouse, PressesPickUpCardsOnlyFromColumnsAndCells) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 42, false);
  qeltest::SetPileCards(CFreeCell::kFirstCell, {{5, 1}});
  qeltest::SetPileCards(CFreeCell::kFirstFoundation, {{1, 1}});
  // Presses 3 pixels inside the card's top-left corner; mode and drag pile are cleared first so a
  // stale value cannot pass, and the mode is cleared again so the game is left idle.
  auto press = [](int16_t pile, int16_t index) {
    WIBRect rect;
    gGame->GetPile(pile)->GetCardRect(index, &rect);
    WIBPoint point{int16_t(rect.top + 3), int16_t(rect.left + 3)};
    gTrackingMode = kTrackNothing;
    gDragPile = 0;
    gMousePoint = point;
    gGame->HandleMouseDown(&point);
    const int32_t mode = gTrackingMode;
    gTrackingMode = kTrackNothing;
    return std::make_tuple(mode, gDragPile, gDragCard);
  };
  const int32_t none = kTrackNothing;
  // Card 7 is the top of this seven-card column, so it drags alone; card 3 has four cards on it,
  // so they drag together.
  EXPECT_EQ(press(2, 7), std::make_tuple(int32_t(kTrackCardDrag), int16_t(2), int16_t(7)));
  EXPECT_EQ(press(2, 3), std::make_tuple(int32_t(kTrackCardsDrag), int16_t(2), int16_t(3)));
  EXPECT_EQ(press(CFreeCell::kFirstCell, 1),
            std::make_tuple(int32_t(kTrackCardDrag), int16_t(CFreeCell::kFirstCell), int16_t(1)));
  // The foundation holds an ace, the second cell is empty and the deck is empty after the deal;
  // none of these presses may start tracking.
  EXPECT_EQ(std::get<0>(press(CFreeCell::kFirstFoundation, 1)), none);
  EXPECT_EQ(std::get<0>(press(int16_t(CFreeCell::kFirstCell + 1), 1)), none);
  EXPECT_EQ(std::get<0>(press(CFreeCell::kDeck, 1)), none);
}

}  // namespace
