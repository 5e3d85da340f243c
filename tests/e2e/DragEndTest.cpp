// Drags that do not end on the pile they were carried to, in the real
// program with the real pointer: a card carried towards a pile that takes
// it, but let go over empty table after the pointer rested, flies back; a
// drag cut short by F10 (the menu takes the pointer and the release) sends
// the card back and the late release drops nothing; thrown while the
// pointer still moves, the card flies onto the pile.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "E2eSession.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "shell/QELWindow.h"
#include "support/ProgramUnderX.h"
#include "support/WindowShots.h"

using namespace e2e;

namespace {

constexpr int kTimeoutMs = 60000;

WIBPoint Centre(const WIBRect& r) {
  return WIBPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
}

// A tableau pile's top card that goes onto another tableau pile's top card,
// and would not be sent on to its foundation by automatic play.
bool FindTableauPlay(const Table& t, int16_t* from, int16_t* to) {
  for (int16_t f = CKlondike::kFirstTableau; f <= CKlondike::kLastTableau; f++)
    for (int16_t o = CKlondike::kFirstTableau; o <= CKlondike::kLastTableau; o++)
      if (o != f && t.top[o].Known() && FitsOnTableau(t.top[f], t.top[o]) &&
          !FitsOnFoundation(t.top[f], t.top[FoundationOf(t.top[f])])) {
        *from = f;
        *to = o;
        return true;
      }
  return false;
}

class DragEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = qeltest::MissingXdotoolDisplay();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }

  // Both piles as the deal showed them.
  void ExpectTableAsDealt(const char* after) {
    const Table now = session->Read();
    for (int16_t pile : {from, to}) {
      EXPECT_EQ(CardName(now.top[pile]), CardName(table.top[pile])) << after << ": pile " << pile;
      EXPECT_EQ(now.index[pile], table.index[pile]) << after << ": pile " << pile;
    }
  }

  std::unique_ptr<Session> session;
  Table table;
  int16_t from = 0, to = 0;
};

TEST_F(DragEnd, ARestedDropAndAMenuSendTheCardHomeWhileAThrowLandsIt) {
  // The first of a few fixed deals that offers a play between tableau piles.
  for (uint32_t seed = 1; seed <= 10 && from == 0; seed++) {
    Start start;
    start.gameType = kKlondikeGameType;
    start.seed = seed;
    session.reset();  // one copy at a time: a second would find the player's folder taken
    session.reset(new Session(start));
    ASSERT_TRUE(session->ok());
    table = session->Read();
    FindTableauPlay(table, &from, &to);
  }
  ASSERT_NE(from, 0) << "no deal offered a play between tableau piles";
  const Card moved = table.top[from];
  SCOPED_TRACE(CardName(moved) + " from pile " + std::to_string(from) + " to pile " + std::to_string(to));
  const WIBRect card = session->TopRect(table, from);
  const WIBRect onto = session->TopRect(table, to);
  const WIBPoint grip = Centre(card);
  const int16_t gripDy = static_cast<int16_t>(grip.v - card.top);

  // Carried down below the tableau, across under the pile that takes it,
  // and held still there: then moved up towards that pile, and let go over
  // empty table short of it.
  const int16_t low = static_cast<int16_t>(gWindowHeight - 30);
  const int16_t below = Centre(onto).h;
  const int16_t releaseV = static_cast<int16_t>(onto.bottom + 40 + gripDy);
  const auto carryBelowThePile = [&] {
    session->Press(grip.h, grip.v);
    session->MoveTo(grip.h, low);
    session->MoveTo(below, low);
    session->Hold();
  };

  // Up towards the pile, then rested before the release: no motion comes
  // while the pointer rests, and the card flies back.
  carryBelowThePile();
  session->MoveTo(below, releaseV, 8, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the player's pause
  session->ReleaseButton();
  session->Settle();
  ExpectTableAsDealt("let go after a rest");

  // Over the pile that takes it, F10 opens the menu, which takes the
  // pointer and the button's release.
  session->Press(grip.h, grip.v);
  const WIBRect landing = session->SlotRect(to, static_cast<int16_t>(table.index[to] + 1));
  session->MoveTo(static_cast<int16_t>(landing.left + grip.h - card.left), static_cast<int16_t>(landing.top + gripDy));
  session->Key("F10");
  EXPECT_NE(qeltest::WaitForPopupWindow(kTimeoutMs), 0u) << "F10 opened no menu";
  session->Key("Escape");
  EXPECT_TRUE(qeltest::WaitUntilNoPopupWindow(kTimeoutMs)) << "the menu stayed open";
  ExpectTableAsDealt("F10 during the drag");
  session->ReleaseButton();
  session->Settle();
  ExpectTableAsDealt("the release after the menu");

  // Thrown up at the pile and let go while still moving: the motions and
  // the release in one stream, a few milliseconds apart whatever the load.
  carryBelowThePile();
  const int steps = std::max(3, (low - releaseV) / 8);
  std::string xdo = "xdotool";
  for (int i = 0; i < steps; i++) xdo += " mousemove_relative -- 0 -8 sleep 0.005";
  ASSERT_TRUE(qeltest::RunTool(xdo + " mouseup 1"));
  session->Settle();
  const Table after = session->Read();
  EXPECT_EQ(CardName(after.top[to]), CardName(moved)) << "the throw";
  EXPECT_EQ(after.index[to], table.index[to] + 1) << "the throw";
}

}  // namespace
