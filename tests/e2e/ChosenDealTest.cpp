// The real program started on a chosen deal (the player's deal in progress,
// written before it starts) and played with the real pointer and keys: the
// table it shows is the deal made from the same seed in this process, a run
// dragged onto another column lands whole, a card dragged onto its
// foundation lands there, and Backspace takes that drag back.
//
// The copy of the deal in this process makes every move the program is
// given, so the places to press and let go come from its layout and the
// screen is compared with its piles after every step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "E2eSession.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "support/HeadlessGame.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

using namespace e2e;
using qeltest::PlayerMove;

namespace {

constexpr int16_t kKlondike = 12;
constexpr int16_t kFreeCell = 10;

bool OnTableau(int16_t pile) { return pile >= CKlondike::kFirstTableau && pile <= CKlondike::kLastTableau; }
bool OnFoundation(int16_t pile) { return pile >= 10 && pile <= 13; }

// A Klondike deal and the moves that lead to the position the drags need:
// after `prefix`, `run` moves three cards or more from one column onto another,
// and then `home` sends a top card to its foundation and nothing else
// moves with it.
struct Position {
  uint32_t seed = 0;
  std::vector<PlayerMove> prefix;
  PlayerMove run{}, home{};
};

// The moves the player can make with the pointer: the rules would move a
// covered waste card with the cards on it, but only the waste's top card
// can be picked up.
std::vector<PlayerMove> PointerMoves() {
  std::vector<PlayerMove> moves;
  for (const PlayerMove& move : qeltest::LegalMoves())
    if (move.from != CKlondike::kWaste || move.index == gGame->GetPile(move.from)->GetNumCards())
      moves.push_back(move);
  return moves;
}

void Replay(qeltest::HeadlessGame* game, uint32_t seed, const std::vector<PlayerMove>& moves) {
  game->Deal(kKlondike, seed, true);
  for (const PlayerMove& move : moves) qeltest::MakeMove(move);
}

// The first seed (then the shortest way) where such a position comes up
// within three moves; searched with the game of this process.
bool FindPosition(Position* found) {
  qeltest::HeadlessGame game;
  for (uint32_t seed = 1; seed <= 400; seed++) {
    std::vector<std::vector<PlayerMove>> prefixes{{}};
    for (size_t at = 0; at < prefixes.size(); at++) {
      const std::vector<PlayerMove> prefix = prefixes[at];
      Replay(&game, seed, prefix);
      const std::vector<PlayerMove> moves = PointerMoves();
      for (const PlayerMove& run : moves) {
        const int16_t count = gGame->GetPile(run.from)->GetNumCards();
        if (!OnTableau(run.from) || !OnTableau(run.to) || run.index > count - 2) continue;
        std::vector<PlayerMove> withRun = prefix;
        withRun.push_back(run);
        Replay(&game, seed, withRun);
        for (const PlayerMove& home : PointerMoves()) {
          if (!OnFoundation(home.to) || home.index != gGame->GetPile(home.from)->GetNumCards()) continue;
          const int16_t before = gGame->CountFoundationCards();
          std::vector<PlayerMove> all = withRun;
          all.push_back(home);
          Replay(&game, seed, all);
          if (gGame->CountFoundationCards() == before + 1) {
            *found = Position{seed, prefix, run, home};
            return true;
          }
          Replay(&game, seed, withRun);
        }
        Replay(&game, seed, prefix);
      }
      if (prefix.size() < 3)
        for (const PlayerMove& move : moves) {
          prefixes.push_back(prefix);
          prefixes.back().push_back(move);
        }
    }
  }
  return false;
}

class ChosenDeal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (!qeltest::RunTool("xdotool version >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
  }

  // Starts the program on the deal and deals the same in this process, laid
  // out at the program's window size.
  void StartOn(int16_t type, uint32_t seed) {
    Start start;
    start.gameType = type;
    start.seed = seed;
    session.reset();  // one copy at a time: a second would find the player's folder taken
    session.reset(new Session(start));
    ASSERT_TRUE(session->ok());
    mirror.reset(new qeltest::HeadlessGame(session->SizeCode()));
    mirror->Deal(type, seed, true);
  }

  // Both make the move; the screen then shows the copy's table.
  void PlayBoth(const PlayerMove& move) {
    session->Play(move);
    qeltest::MakeMove(move);
    EXPECT_EQ(session->Mismatch(), "") << "after " << move.from << "." << move.index << ">" << move.to;
  }

  std::unique_ptr<Session> session;
  std::unique_ptr<qeltest::HeadlessGame> mirror;
};

TEST_F(ChosenDeal, TheProgramShowsTheDealOfTheChosenSeed) {
  // Two Klondike seeds (the tableau's and the waste's top cards) and a
  // FreeCell seed (every column, cell and foundation).
  const struct {
    int16_t type;
    uint32_t seed;
  } deals[] = {{kKlondike, 7}, {kKlondike, 1234567}, {kFreeCell, 3}};
  for (const auto& deal : deals) {
    SCOPED_TRACE("type " + std::to_string(deal.type) + " seed " + std::to_string(deal.seed));
    mirror.reset();
    StartOn(deal.type, deal.seed);
    EXPECT_EQ(session->Mismatch(), "");
    if (deal.type == kKlondike) {
      // The reader that knows nothing of the deal sees the same top cards.
      const Table table = session->Read();
      for (int16_t p = CKlondike::kFirstTableau; p <= CKlondike::kLastTableau; p++) {
        const CPile* pile = gGame->GetPile(p);
        int16_t rank = 0, suit = 0;
        gGame->GetPile(p)->GetCard(pile->GetNumCards(), &rank, &suit);
        EXPECT_EQ(CardName(table.top[p]), CardName(Card{rank, suit})) << "pile " << p;
        EXPECT_EQ(table.index[p], pile->GetNumCards()) << "pile " << p;
      }
    }
    session.reset();
  }
}

TEST_F(ChosenDeal, RunAndFoundationDragsLandAndBackspaceTakesTheLastBack) {
  Position position;
  ASSERT_TRUE(FindPosition(&position));
  SCOPED_TRACE("seed " + std::to_string(position.seed));
  StartOn(kKlondike, position.seed);
  ASSERT_EQ(session->Mismatch(), "");
  for (const PlayerMove& move : position.prefix) PlayBoth(move);

  // The run: the copy's column has it whole, and the screen shows its last
  // card in the place the last card of that column takes (one card fewer
  // would show it a place higher) and the card it left on the first column.
  const PlayerMove run = position.run;
  const int16_t runLength =
      static_cast<int16_t>(gGame->GetPile(run.from)->GetNumCards() - run.index + 1);
  EXPECT_GE(runLength, 3);
  const int16_t landingCount = gGame->GetPile(run.to)->GetNumCards();
  PlayBoth(run);
  ASSERT_EQ(gGame->GetPile(run.to)->GetNumCards(), landingCount + runLength);

  // The foundation drag lands the card; Backspace then gives the table as
  // it was before that drag.
  const PlayerMove home = position.home;
  int16_t rank = 0, suit = 0;
  gGame->GetPile(home.from)->GetCard(home.index, &rank, &suit);
  const std::string card = CardName(Card{rank, suit});
  PlayBoth(home);
  const CPile* foundation = gGame->GetPile(home.to);
  WIBRect top{};
  foundation->GetCardRect(foundation->GetNumCards(), &top);
  EXPECT_EQ(CardName(session->FacesAt({top})[0]), card);

  session->Key("BackSpace");
  std::vector<PlayerMove> beforeHome = position.prefix;
  beforeHome.push_back(run);
  Replay(mirror.get(), position.seed, beforeHome);
  EXPECT_EQ(session->Mismatch(), "") << "after Backspace, " << card << " is back on pile " << home.from;
}

}  // namespace
