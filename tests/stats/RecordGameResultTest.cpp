// Recording a finished or abandoned deal into the player's statistics: the
// counts, streaks, quickest win, help counters and the message chosen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CTimer.h"
#include "engine/NewGame.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/Statistics.h"
#include "support/FakeSeconds.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int16_t kType = kKlondikeGameType;

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    gWinnableOnlyOption = 0;  // the deal is not taken from the won-seed list
    table.Deal(kType, 1234, false);
    std::memset(&gPlayerTable[0], 0, sizeof(PlayerRecord));
    std::strcpy(gPlayerTable[0].name, "Tester");
    gCurrentPlayer = &gPlayerTable[0];
    gGameTimer.Stop();  // the deal's time is the player's dealSeconds alone
    gResultsDialogOption = 0;
    gWinnableOnlyOption = 1;  // no won-seed list upkeep
  }
  void TearDown() override {
    gCurrentPlayer = nullptr;
    gGameWon = 0;
    gMoveMade = 0;
    gResultsDialogOption = 1;
    gWinnableOnlyOption = 0;
  }

  PlayerStatistics& S() { return gCurrentPlayer->stats; }

  // Ends the deal on the table as played (a move made), won or not.
  void EndDeal(bool won, uint32_t seconds, bool help = false) {
    gGameInProgress = 1;
    gMoveMade = 1;
    gGameWon = won ? 1 : 0;
    gGame->helpUsed = help ? 1 : 0;
    gCurrentPlayer->dealSeconds = seconds;
    RecordGameResult(1);
  }

  qeltest::HeadlessGame table;
};

TEST_F(Recording, FirstWinSetsQuickestWhateverItHeld) {
  S().quickest[kType] = 5;
  EndDeal(true, 300);
  EXPECT_EQ(S().played[kType], 1u);
  EXPECT_EQ(S().won[kType], 1u);
  EXPECT_EQ(S().recorded[kType], 1u);
  EXPECT_EQ(S().quickest[kType], 300u);
  EXPECT_EQ(S().timeSum[kType], 300u);
  EXPECT_EQ(S().streak[kType], 1);
  EXPECT_EQ(S().bestStreak[kType], 1u);
  EXPECT_EQ(gEndMessageID, kWonRecordMessage);
  EXPECT_EQ(gLastGameTime, 300u);
}

TEST_F(Recording, QuickerWinIsARecordSlowerIsNot) {
  EndDeal(true, 300);
  EndDeal(true, 400);
  EXPECT_EQ(S().quickest[kType], 300u);
  EXPECT_FALSE(gResultFlags.newRecord);
  EXPECT_TRUE(gResultFlags.winStreakGoesOn);
  EndDeal(true, 200);
  EXPECT_EQ(S().quickest[kType], 200u);
  EXPECT_TRUE(gResultFlags.newRecord);
  EXPECT_EQ(S().timeSum[kType], 900u);
}

TEST_F(Recording, StreaksAndTheirMessages) {
  struct Case {
    const char* name;
    int32_t streakBefore;
    uint32_t worstBefore;
    bool won;
    int32_t streakAfter;
    uint16_t message;
  };
  // A win that sets no record (an earlier, quicker win exists).
  const Case cases[] = {
      {"win after four losses", -4, 4, true, 1, kWonMessage},
      {"win after five losses", -5, 5, true, 1, kWonRecordMessage},
      {"first loss", 2, 0, false, -1, kLostMessage},
      {"first loss, a worst streak exists", 2, 3, false, -1, kLostMessage},
      {"loss goes on", -1, 1, false, -2, kLostStreakMessage},
      {"loss after a win, worst was 0", 0, 0, false, -1, kLostMessage},
  };
  for (const Case& c : cases) {
    SetUp();
    S().won[kType] = 1;
    S().quickest[kType] = 10;
    S().bestStreak[kType] = 1;
    S().streak[kType] = c.streakBefore;
    S().worstStreak[kType] = c.worstBefore;
    EndDeal(c.won, 300);
    EXPECT_EQ(S().streak[kType], c.streakAfter) << c.name;
    EXPECT_EQ(gEndMessageID, c.message) << c.name;
  }
}

TEST_F(Recording, LongerLosingStreakIsANewWorstOnlyAfterAnEarlierOne) {
  S().streak[kType] = -2;
  S().worstStreak[kType] = 2;
  EndDeal(false, 60);
  EXPECT_EQ(S().worstStreak[kType], 3u);
  EXPECT_TRUE(gResultFlags.newWorstStreak);
  EXPECT_EQ(gEndMessageID, kLostStreakMessage);
}

TEST_F(Recording, NewBestStreakIsMarkedOncePerStreak) {
  S().won[kType] = 1;
  S().quickest[kType] = 10;
  S().bestStreak[kType] = 1;
  S().streak[kType] = 1;
  EndDeal(true, 60);
  EXPECT_EQ(S().bestStreak[kType], 2u);
  EXPECT_TRUE(gResultFlags.newBestStreak);
  EndDeal(true, 60);
  EXPECT_EQ(S().bestStreak[kType], 3u);
  EXPECT_FALSE(gResultFlags.newBestStreak);
  EndDeal(false, 60);
  EXPECT_EQ(S().bestStreakMarked[kType], 0);
}

TEST_F(Recording, AbandonedWithoutAMoveCountsOnlyAsRecorded) {
  gGameInProgress = 1;
  gMoveMade = 0;
  gGameWon = 0;
  gCurrentPlayer->dealSeconds = 50;
  RecordGameResult(1);
  EXPECT_EQ(S().recorded[kType], 1u);
  EXPECT_EQ(S().played[kType], 0u);
  EXPECT_EQ(S().timeSum[kType], 0u);
  EXPECT_EQ(S().streak[kType], 0);
  EXPECT_EQ(gLastGameTime, kNoGameTime);
}

TEST_F(Recording, CompletedWithHelpCountsAsPlayedNotWon) {
  S().won[kType] = 2;
  S().quickest[kType] = 100;
  S().streak[kType] = 2;
  gCurrentPlayer->frozenScore = 20;
  gGame->pullCount = 3;
  EndDeal(true, 30, true);
  EXPECT_EQ(S().played[kType], 1u);
  EXPECT_EQ(S().won[kType], 2u);
  EXPECT_EQ(S().quickest[kType], 100u);
  EXPECT_EQ(S().streak[kType], -1);  // the winning streak ends as with a loss
  EXPECT_EQ(S().helpWins[kType], 1u);
  EXPECT_EQ(S().helpCount[kType], 3u);
  EXPECT_EQ(S().scoreSum[kType], 20u);  // the score frozen when help was used
  EXPECT_EQ(gEndMessageID, kHelpUsedMessage);
}

TEST_F(Recording, DealFromTheWonListLeavesStreaksAndQuickest) {
  gGame->fromWonList = 1;
  S().streak[kType] = -3;
  S().quickest[kType] = 7;
  S().won[kType] = 1;
  gCurrentPlayer->dealUndos = 4;
  EndDeal(true, 90);
  EXPECT_EQ(S().wonListPlayed[kType], 1u);
  EXPECT_EQ(S().wonListWon[kType], 1u);
  EXPECT_EQ(S().played[kType], 0u);
  EXPECT_EQ(S().won[kType], 1u);
  EXPECT_EQ(S().streak[kType], -3);
  EXPECT_EQ(S().quickest[kType], 7u);
  EXPECT_EQ(S().timeSum[kType], 90u);
  EXPECT_EQ(S().undoSum[kType], 4u);
  EXPECT_EQ(S().recorded[kType], 1u);
}

TEST_F(Recording, ScoreSumAddsTheCardsHomeOfEachPlayedDeal) {
  qeltest::SetPileCards(CKlondike::kFirstFoundation, {{1, 1}, {2, 1}, {3, 1}});
  EndDeal(false, 10);
  EXPECT_EQ(S().scoreSum[kType], 3u);
  qeltest::SetPileCards(CKlondike::kFirstFoundation + 1, {{1, 2}, {2, 2}});
  EndDeal(false, 10);
  EXPECT_EQ(S().scoreSum[kType], 3u + 5u);
}

// The normal case: the deal ends while the play clock runs.  Its time is the
// open stretch plus the time played on it before (an earlier run of the
// program, or stretches the idle stop closed), and a win makes that final.
TEST_F(Recording, WithTheClockRunningTheTimeIncludesEarlierStretches) {
  struct Case {
    const char* name;
    bool won;
    uint32_t dealSecondsAfter;
  };
  const Case cases[] = {{"won", true, 70}, {"lost", false, 40}};
  for (const Case& c : cases) {
    SetUp();
    qeltest::FakeSeconds clock(1000);
    gCurrentPlayer->dealSeconds = 40;
    gGameTimer.Start();  // the stretch opens at 1000
    ASSERT_EQ(gGame->clockStart, 1000u) << c.name;
    clock.Set(1030);
    gGameInProgress = 1;
    gMoveMade = 1;
    gGameWon = c.won ? 1 : 0;
    RecordGameResult(1);
    EXPECT_EQ(S().timeSum[kType], 70u) << c.name;
    EXPECT_EQ(gLastGameTime, 70u) << c.name;
    EXPECT_EQ(S().quickest[kType], c.won ? 70u : 0u) << c.name;
    EXPECT_EQ(gCurrentPlayer->dealSeconds, c.dealSecondsAfter) << c.name;
    gGameWon = 0;
    gGameTimer.Stop();
  }
}

TEST_F(Recording, NothingWithoutAPlayer) {
  // A played deal, won, ending while the results of the deal before are
  // still shown: without a player no record changes, nor those results.
  const ResultFlags flagsBefore = gResultFlags;
  const uint16_t messageBefore = gEndMessageID;
  const uint32_t timeBefore = gLastGameTime;
  qeltest::SetPileCards(CKlondike::kFirstFoundation, {{1, 1}, {2, 1}});
  PlayerRecord table;
  std::memcpy(&table, &gPlayerTable[0], sizeof table);
  gCurrentPlayer = nullptr;
  gGameInProgress = 1;
  gMoveMade = 1;
  gGameWon = 1;
  gEndMessageID = kWonRecordMessage;
  gLastGameTime = 77;
  gResultFlags = ResultFlags{1, 1, 1, 1, 1, 1};
  const ResultFlags shown = gResultFlags;
  RecordGameResult(1);
  EXPECT_EQ(std::memcmp(&gPlayerTable[0], &table, sizeof table), 0) << "the player table changed";
  EXPECT_EQ(std::memcmp(&gResultFlags, &shown, sizeof shown), 0) << "the results shown changed";
  EXPECT_EQ(gEndMessageID, kWonRecordMessage);
  EXPECT_EQ(gLastGameTime, 77u);
  EXPECT_EQ(gGameWon, 1);
  gResultFlags = flagsBefore;
  gEndMessageID = messageBefore;
  gLastGameTime = timeBefore;
}

TEST_F(Recording, AbandonedDealAfterAMoveShowsNoDialogWhenTheOptionIsOff) {
  EndDeal(false, 10);
  FinishGameNotWon();
  EXPECT_EQ(gResultCode, -1);
  EXPECT_EQ(gStatsGameType, kType);
  EXPECT_FALSE(gResultFlags.lossStreakGoesOn);  // cleared after the display
}

}  // namespace
