// Undo and redo over random legal games: every undo step returns to the
// table before the player's move, every redo to the table after it, with
// the automatic moves and turned-up cards of composite moves included.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CUndoManager.h"
#include "support/HeadlessGame.h"

namespace {

struct RoundTripCase {
  const char* name;
  int16_t type;
  bool autoPlay;
  uint32_t seed;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class UndoRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(UndoRoundTrip, EveryStepReturnsToItsTable) {
  const RoundTripCase& c = GetParam();
  qeltest::HeadlessGame game;
  game.Deal(c.type, c.seed, c.autoPlay);
  std::mt19937 random(c.seed);

  std::vector<std::string> tables{qeltest::TableText()};
  for (int move = 0; move < 40; move++) {
    if (!qeltest::MakeRandomMove(&random)) break;
    tables.push_back(qeltest::TableText());
    ASSERT_EQ(gUndoManager.GetPosition(), gUndoManager.GetCount());
  }
  const int moves = int(tables.size()) - 1;
  ASSERT_EQ(moves, 40);
  const int16_t records = gUndoManager.GetCount();
  ASSERT_GE(records, moves);
  if (c.autoPlay || c.type == kKlondikeGameType) {
    // Composite moves took place: more records than player's moves.
    EXPECT_GT(records, moves);
  }

  for (int k = moves; k >= 1; k--) {
    ASSERT_EQ(gCanUndo, 1u) << "before undoing move " << k;
    gUndoManager.Undo();
    ASSERT_EQ(qeltest::TableText(), tables[k - 1]) << "after undoing move " << k;
  }
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
  EXPECT_EQ(gCanUndo, 0u);
  EXPECT_EQ(gCanRedo, 1u);

  for (int k = 1; k <= moves; k++) {
    ASSERT_EQ(gCanRedo, 1u) << "before redoing move " << k;
    gUndoManager.Redo();
    ASSERT_EQ(qeltest::TableText(), tables[k]) << "after redoing move " << k;
  }
  EXPECT_EQ(gUndoManager.GetPosition(), records);
  EXPECT_EQ(gUndoManager.GetCount(), records);
  EXPECT_EQ(gCanRedo, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    BothGames, UndoRoundTrip,
    ::testing::Values(RoundTripCase{"KlondikeAutoPlay", kKlondikeGameType, true, 1234},
                      RoundTripCase{"KlondikeNoAutoPlay", kKlondikeGameType, false, 99},
                      RoundTripCase{"FreeCellAutoPlay", kFreeCellGameType, true, 4321},
                      RoundTripCase{"FreeCellNoAutoPlay", kFreeCellGameType, false, 8}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

}  // namespace
