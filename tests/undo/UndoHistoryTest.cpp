// The undo history's walk: composite moves in one step, a new move
// dropping what could be redone, flips in place, the empty ends, growth and
// the last record the array can hold.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "framework/SystemServices.h"
#include "shell/SoundCache.h"
#include "support/HeadlessGame.h"

namespace {

using qeltest::TestCard;

class UndoHistory : public ::testing::Test {
 protected:
  ~UndoHistory() override { gUndoManager.Reset(); }
};

TEST_F(UndoHistory, MoveWithTwoAutomaticMovesGoesBackAndComesBackInOneStep) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 1, true);
  qeltest::ClearTable();
  // Moving the five of hearts away exposes the ace and then the two of
  // spades, which automatic play sends home.
  qeltest::SetPileCards(2, {{2, 1}, {1, 1}, {5, 4}});
  qeltest::SetPileCards(3, {{6, 1}});
  gUndoManager.ResetAndUpdateMenu();
  const std::string before = qeltest::TableText();

  qeltest::MakeMove({2, 3, 3});
  const std::string after = qeltest::TableText();
  ASSERT_EQ(gGame->GetPile(CFreeCell::kFirstFoundation)->GetNumCards(), 2);
  ASSERT_EQ(gUndoManager.GetCount(), 3);
  EXPECT_EQ(gUndoManager.GetRecord(1)->forced, 0u);
  EXPECT_EQ(gUndoManager.GetRecord(2)->forced, 1u);
  EXPECT_EQ(gUndoManager.GetRecord(3)->forced, 1u);

  gUndoManager.Undo();
  EXPECT_EQ(qeltest::TableText(), before);
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
  gUndoManager.Redo();
  EXPECT_EQ(qeltest::TableText(), after);
  EXPECT_EQ(gUndoManager.GetPosition(), 3);
  EXPECT_EQ(gCanRedo, 0u);
}

TEST_F(UndoHistory, NewMoveAfterUndoDropsWhatCouldBeRedone) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 5, false);
  std::mt19937 random(5);
  for (int i = 0; i < 3; i++) ASSERT_TRUE(qeltest::MakeRandomMove(&random));
  ASSERT_EQ(gUndoManager.GetCount(), 3);
  gUndoManager.Undo();
  ASSERT_EQ(gCanRedo, 1u);

  ASSERT_TRUE(qeltest::MakeRandomMove(&random));
  EXPECT_EQ(gUndoManager.GetCount(), 3);
  EXPECT_EQ(gUndoManager.GetPosition(), 3);
  EXPECT_EQ(gCanRedo, 0u);
  EXPECT_EQ(gCanUndo, 1u);
}

TEST_F(UndoHistory, UndoingAPlayersFlipInPlaceAlsoTakesBackTheMoveBeforeIt) {
  qeltest::HeadlessGame game;
  game.Deal(kKlondikeGameType, 3, false);
  const std::string dealt = qeltest::TableText();
  qeltest::MakeMove({1, 0, 1});  // a stock turn
  const int16_t waste = CKlondike::kWaste;
  const int16_t top = gGame->GetPile(waste)->GetNumCards();
  WIBRect rect;
  gGame->GetPile(waste)->GetCardRect(top, &rect);
  gGame->MoveCard(&gZeroVelocity, &rect, waste, top, waste, 1, kMoveDrop);
  ASSERT_EQ(gGame->GetPile(waste)->IsCardFaceUp(top), 0);
  ASSERT_EQ(gUndoManager.GetRecord(gUndoManager.GetCount())->forced, 0u);

  gUndoManager.Undo();
  EXPECT_EQ(qeltest::TableText(), dealt);
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
}

// A move's kind decides its flight and its sound: a card to or from the
// stock flies as a stock turn (99 ms, the flight sound) both ways; any other
// card flies back as an undo (266 ms, the undo sound) and forward again as a
// redo (266 ms, the flight sound).
TEST_F(UndoHistory, StockCardsGoBackAndComeBackAsStockTurnsOthersAsUndoAndRedo) {
  qeltest::HeadlessGame game;
  game.Deal(kKlondikeGameType, 3, false);
  qeltest::ClearTable();
  qeltest::SetPileCards(CKlondike::kStock, {{5, 3, 0}});
  qeltest::SetPileCards(2, {{13, 1}});
  qeltest::SetPileCards(3, {{12, 4}});
  gUndoManager.ResetAndUpdateMenu();
  qeltest::MakeMove({1, 1, 1});  // the stock's one card turns onto the waste
  qeltest::MakeMove({3, 1, 2});  // the queen onto the king
  ASSERT_EQ(gUndoManager.GetCount(), 2);

  const uint8_t animation = gAnimationOption, sound = gSoundOn;
  gAnimationOption = 1;
  gSoundOn = 1;  // the sounds asked for are noted; no mixer plays them
  struct Step {
    const char* name;
    bool undo;
    int32_t sound;
    uint32_t flightMs;
  };
  const Step steps[] = {{"undoing the queen's move", true, 5004, 266},
                        {"undoing the stock turn", true, 5003, 99},
                        {"redoing the stock turn", false, 5003, 99},
                        {"redoing the queen's move", false, 5003, 266}};
  for (const Step& step : steps) {
    gLastSoundId = -1;
    const uint32_t start = GetMilliseconds();  // the fake clock: a millisecond a reading
    step.undo ? gUndoManager.Undo() : gUndoManager.Redo();
    const uint32_t took = GetMilliseconds() - start;
    EXPECT_EQ(gLastSoundId, step.sound) << step.name;
    EXPECT_GE(took, step.flightMs) << step.name;
    EXPECT_LT(took, step.flightMs + 100) << step.name;
  }
  EXPECT_EQ(gUndoManager.GetPosition(), 2);
  gAnimationOption = animation;
  gSoundOn = sound;
  gSoundCache.Clear();
}

TEST_F(UndoHistory, UndoAndRedoAtTheEndsMoveNothing) {
  qeltest::HeadlessGame game;
  game.Deal(kKlondikeGameType, 3, false);
  const std::string dealt = qeltest::TableText();
  gUndoManager.Undo();
  gUndoManager.Redo();
  EXPECT_EQ(qeltest::TableText(), dealt);
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
  EXPECT_EQ(gCanUndo, 0u);
  EXPECT_EQ(gCanRedo, 0u);
}

TEST_F(UndoHistory, The1024thRecordGrowsTheArrayKeepingTheHistory) {
  gUndoManager.Reset();
  ASSERT_EQ(gUndoManager.GetCapacity(), 1023);
  for (int16_t i = 1; i <= 1024; i++) gUndoManager.AddMove(2, i, 3, int16_t(i + 1), i % 2);
  EXPECT_EQ(gUndoManager.GetCapacity(), 1535);
  ASSERT_EQ(gUndoManager.GetCount(), 1024);
  for (int16_t i : {1, 2, 1023, 1024}) {
    const UndoRecord* record = gUndoManager.GetRecord(i);
    EXPECT_EQ(record->fromIndex, i);
    EXPECT_EQ(record->toIndex, i + 1);
    EXPECT_EQ(record->flip, uint32_t(i % 2));
  }
}

TEST_F(UndoHistory, AFullArrayRefusesMoreRecordsAndDisablesUndo) {
  gUndoManager.Reset();
  for (int32_t i = 1; i <= 32767; i++) gUndoManager.AddMove(2, 1, 3, 1, 0);
  ASSERT_EQ(gUndoManager.GetCapacity(), 32767);
  ASSERT_EQ(gUndoManager.GetCount(), 32767);

  gUndoManager.AddMove(4, 1, 5, 1, 0);
  EXPECT_EQ(gUndoManager.GetCount(), 32767);
  EXPECT_EQ(gUndoManager.GetPosition(), 32767);
  EXPECT_EQ(gCanUndo, 0u);
  gUndoManager.AddForceMove(4, 1, 5, 1, 0);
  EXPECT_EQ(gUndoManager.GetCount(), 32767);
  EXPECT_EQ(gUndoManager.GetRecord(32767)->fromPile, 2);
  EXPECT_EQ(gUndoManager.GetCapacity(), 32767);
}

}  // namespace
