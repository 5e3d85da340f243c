// Klondike played in the real program with the real pointer: a click on the
// stock, a legal drag, an illegal drop and a click on a card, each checked
// by what the screen shows afterwards.  (A fling, and drops that end
// elsewhere, are DragEndTest's; Backspace taking a drag back is tested on a
// chosen deal, ChosenDealTest.)
//
// Deals are random, so each test looks at the table it is dealt for a card
// that can do what the test needs (turning the stock for more, and dealing
// again when a deal offers nothing).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "E2eSession.h"
#include "engine/CKlondike.h"
#include "shell/QELWindow.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

using namespace e2e;

namespace {

enum : int16_t { kStock = CKlondike::kStock, kWaste = CKlondike::kWaste };
constexpr int16_t kTableau[] = {2, 3, 4, 5, 6, 7, 8};

WIBPoint Centre(const WIBRect& r) {
  return WIBPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
}

// A move the test can make: the top card of `from` onto the top of `to`.
struct Play {
  int16_t from = 0, to = 0;
};

// The top cards that can be picked up: the waste and the tableau.
std::vector<int16_t> Sources() { return {kWaste, 2, 3, 4, 5, 6, 7, 8}; }

class Klondike : public ::testing::Test {
 protected:
  void SetUp() override {
    // A display of its own: no other test's window can cover the table read.
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (!qeltest::RunTool("xdotool version >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
  }

  // Deals (starting the program again when needed) and turns the stock
  // until `choose` finds a play on the table read; false after many tries.
  bool FindPlay(const std::function<bool(const Table&, Play*)>& choose, Play* play) {
    for (int deal = 0; deal < 6; deal++) {
      session.reset();  // one copy at a time: a second would find the player's folder taken
      session.reset(new Session);
      if (!session->ok()) return false;
      for (int turn = 0; turn < 10; turn++) {
        table = session->Read();
        if (choose(table, play)) return true;
        ClickStock();
      }
    }
    return false;
  }

  void ClickStock() {
    const WIBPoint c = Centre(session->SlotRect(kStock, 1));
    session->Click(c.h, c.v);
    session->Settle();
  }

  // Picks the card up at its centre.
  void PressOn(int16_t pile) {
    const WIBPoint c = Centre(session->TopRect(table, pile));
    session->Press(c.h, c.v);
  }

  // The slot a card dropped on pile `to` lands in (the empty place for an
  // empty tableau pile).
  WIBRect LandingRect(int16_t to) const {
    return session->SlotRect(to, static_cast<int16_t>(table.index[to] + 1));
  }

  std::unique_ptr<Session> session;
  Table table;
};

// A card that would go to its foundation may be sent on there by automatic
// play once it has moved; such cards are left out where that would hide the
// move.
bool GoesHome(const Table& t, const Card& s) { return FitsOnFoundation(s, t.top[FoundationOf(s)]); }

bool LegalTableauPlay(const Table& t, Play* play) {
  for (int16_t from : Sources())
    for (int16_t to : kTableau)
      if (to != from && FitsOnTableau(t.top[from], t.top[to]) && !GoesHome(t, t.top[from])) {
        // A king already at the bottom of its pile would only move across.
        if (!t.top[to].Known() && from != kWaste && t.index[from] == 1) continue;
        *play = {from, to};
        return true;
      }
  return false;
}

TEST_F(Klondike, ClickOnTheStockTurnsCards) {
  session.reset(new Session);
  ASSERT_TRUE(session->ok());
  Table before = session->Read();
  EXPECT_FALSE(before.top[kWaste].Known());
  ClickStock();
  Table after = session->Read();
  ASSERT_TRUE(after.top[kWaste].Known());
  ClickStock();
  Table again = session->Read();
  ASSERT_TRUE(again.top[kWaste].Known());
  EXPECT_NE(CardName(again.top[kWaste]), CardName(after.top[kWaste]));
}

TEST_F(Klondike, LegalDragLandsOnTheOtherPile) {
  Play play;
  ASSERT_TRUE(FindPlay(LegalTableauPlay, &play));
  const Card moved = table.top[play.from];
  SCOPED_TRACE(CardName(moved) + " onto pile " + std::to_string(play.to));
  const WIBRect landing = LandingRect(play.to);
  PressOn(play.from);
  const WIBPoint target = Centre(landing);
  session->MoveTo(target.h, target.v);
  session->Hold();
  session->ReleaseButton();
  session->Settle();

  const Table after = session->Read();
  EXPECT_EQ(CardName(after.top[play.to]), CardName(moved));
  EXPECT_EQ(after.index[play.to], table.index[play.to] + 1);
  EXPECT_NE(CardName(after.top[play.from]), CardName(moved));
}

TEST_F(Klondike, IllegalDropFliesBack) {
  Play play;
  auto illegal = [](const Table& t, Play* p) {
    for (int16_t from : kTableau)
      for (int16_t to : kTableau)
        if (to != from && t.top[from].Known() && t.top[to].Known() &&
            !FitsOnTableau(t.top[from], t.top[to])) {
          *p = {from, to};
          return true;
        }
    return false;
  };
  ASSERT_TRUE(FindPlay(illegal, &play));
  const Card moved = table.top[play.from];
  PressOn(play.from);
  const WIBPoint target = Centre(LandingRect(play.to));
  session->MoveTo(target.h, target.v);
  session->Hold();
  // While held there the card shows where the pile would take it.
  const Table held = session->Read();
  EXPECT_EQ(CardName(held.top[play.to]), CardName(moved));
  session->ReleaseButton();
  session->Settle();

  const Table after = session->Read();
  EXPECT_EQ(CardName(after.top[play.from]), CardName(moved));
  EXPECT_EQ(after.index[play.from], table.index[play.from]);
  EXPECT_EQ(CardName(after.top[play.to]), CardName(table.top[play.to]));
  EXPECT_EQ(after.index[play.to], table.index[play.to]);
}

TEST_F(Klondike, ClickSendsTheCardWhereTheGameFindsRoom) {
  // The game's search: a foundation first, else the lowest non-empty
  // tableau pile that takes the card, else the lowest empty one.
  auto destination = [](const Table& t, int16_t from) -> int16_t {
    const Card& s = t.top[from];
    if (FitsOnFoundation(s, t.top[FoundationOf(s)])) return FoundationOf(s);
    int16_t empty = 0;
    for (int16_t to : kTableau) {
      if (to == from || !FitsOnTableau(s, t.top[to])) continue;
      if (t.top[to].Known()) return to;
      if (!empty) empty = to;
    }
    return empty;
  };
  Play play;
  auto clickable = [&](const Table& t, Play* p) {
    for (int16_t from : Sources()) {
      if (!t.top[from].Known()) continue;
      const int16_t to = destination(t, from);
      // A king alone on its pile would only move to another empty pile.
      if (to == 0 || (!t.top[to].Known() && t.index[from] == 1)) continue;
      *p = {from, to};
      return true;
    }
    return false;
  };
  ASSERT_TRUE(FindPlay(clickable, &play));
  const Card moved = table.top[play.from];
  SCOPED_TRACE(CardName(moved) + " to pile " + std::to_string(play.to));
  const WIBPoint c = Centre(session->TopRect(table, play.from));
  session->Click(c.h, c.v);
  session->Settle();

  const Table after = session->Read();
  if (play.to >= 10) {
    // Automatic play may have sent the next cards of the suit after it.
    EXPECT_EQ(after.top[play.to].suit, moved.suit);
    EXPECT_GE(after.top[play.to].rank, moved.rank);
  } else {
    EXPECT_EQ(CardName(after.top[play.to]), CardName(moved));
  }
  EXPECT_NE(CardName(after.top[play.from]), CardName(moved));
}

}  // namespace
