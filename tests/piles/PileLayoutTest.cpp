// Layout, fans and the squeeze of fanned piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PileRecorder.h"
#include "engine/PileServices.h"

using namespace piletest;

namespace {

class PileLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    qeltest::InstallRecordingViews();
    UseWindowSize(2);
    gFullRedrawRunning = 0;
  }
  void TearDown() override {
    gFullRedrawRunning = 0;
    qeltest::RemoveRecordingViews();
  }

  WIBRect CardAt(int16_t top, int16_t left) const {
    return MakeRect(top, left, static_cast<int16_t>(top + gCardHeight),
                    static_cast<int16_t>(left + gCardWidth));
  }

  static void AddCards(CPile& pile, int n) {
    for (int i = 0; i < n; i++)
      pile.AddCard(static_cast<int16_t>(i % 13 + 1), static_cast<int16_t>(i / 13 + 1), 1, 0);
  }

  static void RemoveCards(CPile& pile, int n) {
    int16_t rank, suit;
    for (int i = 0; i < n; i++) pile.RemoveTopCard(&rank, &suit, 0, 0);
  }

  static int16_t CurrentDv(const CPile& pile) {
    int16_t dh, dv;
    pile.GetCurrentFan(&dh, &dv);
    return dv;
  }
};

// Creating a pile makes its slots along the fan and draws it empty.
TEST_F(PileLayout, CreateLaysSlotsAlongTheFanAndDrawsTheEmptyPile) {
  CPile pile;
  WIBRect first = CardAt(13, 147);
  pile.SetPosition(&first, 3, 16, 52, 1);

  EXPECT_EQ(pile.GetCapacity(), 52);
  EXPECT_EQ(pile.GetNumCards(), 0);
  for (int16_t i : {1, 2, 30, 52}) {
    WIBRect r{};
    pile.GetCardRect(i, &r);
    EXPECT_EQ(r.top, 13 + (i - 1) * 16) << i;
    EXPECT_EQ(r.left, 147 + (i - 1) * 3) << i;
    EXPECT_EQ(r.bottom - r.top, gCardHeight);
    EXPECT_EQ(r.right - r.left, gCardWidth);
  }
  // The empty pile shows its indentation in slot 1: erase, then the frame.
  auto drawn = RecordsOf(gOffscreen1);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].mode, kErase);
  EXPECT_EQ(drawn[1].mode, kDrawPileIndentation);
  EXPECT_TRUE(SameRect(drawn[1].dst, first));
}

// Between full redraws a nominal fan only grows; a full redraw takes the
// layout's fan exactly.
TEST_F(PileLayout, NominalFanGrowsBetweenFullRedrawsAndIsSetByOne) {
  CPile pile;
  WIBRect first = CardAt(10, 10);
  pile.SetPosition(&first, 0, 16, 52, 1);
  int16_t dh, dv;

  pile.SetPosition(&first, 0, 12, 52, 0);
  pile.GetNominalFan(&dh, &dv);
  EXPECT_EQ(dv, 16);
  pile.SetPosition(&first, 2, 20, 52, 0);
  pile.GetNominalFan(&dh, &dv);
  EXPECT_EQ(dh, 2);
  EXPECT_EQ(dv, 20);

  gFullRedrawRunning = 1;
  pile.SetPosition(&first, 0, 12, 52, 0);
  pile.GetNominalFan(&dh, &dv);
  EXPECT_EQ(dh, 0);
  EXPECT_EQ(dv, 12);
  WIBRect r{};
  pile.GetCardRect(3, &r);
  EXPECT_EQ(r.top, 10 + 2 * 12);
}

TEST_F(PileLayout, AreaIsACardPlusTheFannedRowsAndColumns) {
  CPile pile;
  WIBRect first = CardAt(13, 147);
  pile.SetPosition(&first, 0, 16, 52, 1);
  pile.SetArea(0, 16, 0, 12);
  int16_t w, h;
  pile.GetArea(&w, &h);
  EXPECT_EQ(w, gCardWidth);  // columns 0: a card's width
  EXPECT_EQ(h, gCardHeight + 11 * 16);
  WIBRect base{};
  pile.GetBaseRect(&base);
  EXPECT_TRUE(SameRect(base, MakeRect(13, 147, 13 + gCardHeight + 11 * 16, 147 + gCardWidth)));
}

// The fan of 20 cards closes until the pile fits its area, and opens again
// one pixel at a time as cards leave, never wider than the nominal fan.
TEST_F(PileLayout, SqueezeClosesToFitAndReopensUpToTheNominalFan) {
  CPile pile;
  WIBRect first = CardAt(13, 147);
  pile.SetPosition(&first, 0, 16, 52, 1);
  pile.SetArea(0, 16, 0, 12);  // height 68 + 11 x 16 = 244 < 68 + 19 x 16
  const int16_t areaH = gCardHeight + 11 * 16;

  AddCards(pile, 20);
  EXPECT_EQ(pile.Squeeze(), 1);
  EXPECT_EQ(CurrentDv(pile), (areaH - gCardHeight) / 19);
  EXPECT_LE(gCardHeight + 19 * CurrentDv(pile), areaH);
  EXPECT_EQ(pile.Squeeze(), 0) << "a second squeeze changes nothing";

  int16_t previous = CurrentDv(pile);
  for (int n = 19; n >= 2; n--) {
    RemoveCards(pile, 1);
    int changed = pile.Squeeze();
    int16_t expected = std::min<int16_t>(16, static_cast<int16_t>((areaH - gCardHeight) / (n - 1)));
    EXPECT_EQ(CurrentDv(pile), expected) << n << " cards";
    EXPECT_EQ(changed, expected != previous) << n << " cards";
    previous = CurrentDv(pile);
  }
  EXPECT_EQ(CurrentDv(pile), 16);

  // Cards coming back close it again, one card at a time.
  for (int n = 3; n <= 20; n++) {
    AddCards(pile, 1);
    pile.Squeeze();
    int16_t expected = std::min<int16_t>(16, static_cast<int16_t>((areaH - gCardHeight) / (n - 1)));
    EXPECT_EQ(CurrentDv(pile), expected) << n << " cards";
    WIBRect top{};
    pile.GetCardRect(static_cast<int16_t>(n), &top);
    EXPECT_EQ(top.top, 13 + (n - 1) * expected) << "slots follow the current fan";
  }
}

// A squeeze that changes the fan erases the old extent in the table buffer,
// redraws the pile there and copies the union of old and new extents.
TEST_F(PileLayout, SqueezeRedrawsThePileAndCopiesItsExtent) {
  CPile pile;
  WIBRect first = CardAt(13, 147);
  pile.SetPosition(&first, 0, 16, 52, 1);
  pile.SetArea(0, 16, 0, 12);
  AddCards(pile, 20);
  WIBRect oldTop{};
  pile.GetCardRect(20, &oldTop);
  gLog.clear();

  ASSERT_EQ(pile.Squeeze(), 1);
  auto table = RecordsOf(gOffscreen1);
  ASSERT_EQ(table.size(), 23u);
  EXPECT_EQ(table[0].mode, kErase);
  EXPECT_TRUE(SameRect(table[0].src, MakeRect(13, 147, 13 + gCardHeight + 11 * 16,
                                              147 + gCardWidth)))
      << "the erase stays inside the pile's area";
  // The empty place under the cards, then the cards.
  EXPECT_EQ(table[1].mode, kErase);
  EXPECT_TRUE(SameRect(table[1].src, first));
  EXPECT_EQ(table[2].mode, kDrawPileIndentation);
  for (size_t i = 3; i < table.size(); i++) EXPECT_EQ(table[i].mode, kCopyFromCardsView);

  auto screen = RecordsOf(Window());
  ASSERT_EQ(screen.size(), 1u);
  EXPECT_EQ(screen[0].mode, kCopyOffscreen1);
  WIBRect expected = first;
  expected.Union(oldTop);
  EXPECT_TRUE(SameRect(screen[0].src, expected));
  EXPECT_TRUE(SameRect(screen[0].dst, expected));
}

// A squeeze during a full redraw must not make the squeezed fan the pile's
// nominal one: the pile opens again when cards leave.
TEST_F(PileLayout, SqueezeDuringFullRedrawStillReopens) {
  CPile pile;
  WIBRect first = CardAt(13, 147);
  pile.SetPosition(&first, 0, 16, 52, 1);
  AddCards(pile, 20);

  gFullRedrawRunning = 1;
  pile.SetPosition(&first, 0, 16, 52, 0);
  pile.SetArea(0, 16, 0, 12);
  ASSERT_EQ(pile.Squeeze(), 1);
  gFullRedrawRunning = 0;

  RemoveCards(pile, 10);
  pile.Squeeze();
  EXPECT_EQ(CurrentDv(pile), 16);
}

// The horizontal fan is the widest from 0 to the nominal one that fits;
// without an area a pile of two or more cards is not fanned sideways.
TEST_F(PileLayout, HorizontalFanFitsTheAreaWidth) {
  struct Case {
    int16_t columns;  // 0: no area set
    int cards;
    int16_t dh;
  } cases[] = {{5, 8, 5}, {5, 5, 10}, {5, 1, 10}, {0, 2, 0}, {0, 8, 0}};
  for (const Case& c : cases) {
    CPile pile;
    WIBRect first = CardAt(10, 10);
    pile.SetPosition(&first, 10, 0, 20, 1);
    if (c.columns) pile.SetArea(10, 0, c.columns, 0);
    AddCards(pile, c.cards);
    pile.Squeeze();
    int16_t dh, dv;
    pile.GetCurrentFan(&dh, &dv);
    EXPECT_EQ(dh, c.dh) << c.columns << " columns, " << c.cards << " cards";
  }
}

// Every size: the Klondike and FreeCell tableau layouts with the longest
// column a deal can make (19 cards).  The fan is the widest that keeps every
// card in the pile's area and inside the window.
TEST_F(PileLayout, TableauFansKeepEveryCardInsideTheWindowAtEverySize) {
  for (const WindowSize& size : kSizeTable) {
    UseWindowSize(size.code);
    const int16_t ch = gCardHeight;
    const int klondikeRows[7] = {13, 12, 11, 14, 18, 18, 18};
    const int freeCellRows[7] = {11, 11, 15, 19, 19, 19, 19};
    const int16_t klondikeTop =
        size.code <= 2 ? ch / 5 : static_cast<int16_t>(std::trunc(1.25 * ch + ch / 4));
    const int16_t freeCellTop = static_cast<int16_t>(std::trunc(1.25 * ch + 10));
    struct Layout {
      const char* game;
      int16_t top;
      int rows;
    } layouts[] = {{"Klondike", klondikeTop, klondikeRows[size.code - 1]},
                   {"FreeCell", freeCellTop, freeCellRows[size.code - 1]}};

    for (const Layout& layout : layouts) {
      CPile pile;
      WIBRect first = CardAt(layout.top, 20);
      pile.SetPosition(&first, 0, size.spacing, 52, 1);
      pile.SetArea(0, size.spacing, 0, static_cast<int16_t>(layout.rows));
      for (int n = 1; n <= 19; n++) {
        AddCards(pile, 1);
        pile.Squeeze();
        const int16_t dv = CurrentDv(pile);
        const int room = std::min(ch + (layout.rows - 1) * size.spacing,
                                  static_cast<int>(gWindowHeight - layout.top));
        WIBRect top{};
        pile.GetCardRect(static_cast<int16_t>(n), &top);
        SCOPED_TRACE(testing::Message() << layout.game << " size " << size.code << ", " << n
                                        << " cards");
        EXPECT_LE(top.bottom, gWindowHeight);
        EXPECT_EQ(top.top, layout.top + (n - 1) * dv);
        EXPECT_LE(dv, size.spacing);
        if (n > 1 && dv < size.spacing) {
          EXPECT_GT(ch + (dv + 1) * (n - 1), room) << "the fan is the widest that fits";
        }
      }
    }
  }
}

}  // namespace
