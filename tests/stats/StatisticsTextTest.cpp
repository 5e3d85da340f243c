// The texts of the statistics display, from the player's counts and the
// words of the string resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/CGame.h"
#include "engine/NewGame.h"
#include "framework/StringResources.h"
#include "shell/PlayerRecord.h"
#include "shell/Statistics.h"
#include "support/ProjectData.h"

namespace {

constexpr int16_t kType = kKlondikeGameType;

// Missing resources give an empty word rather than a crash, so the expected texts still build.
std::string Word(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

// Takes a new[] text.
std::string Take(char* text) {
  // The formatters return new[] strings; this copies and frees each one, and treats null as empty.
  std::string out = text ? text : "";
  delete[] text;
  return out;
}

class StatisticsText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qeltest::UseProjectData(); }
  static void TearDownTestSuite() { qeltest::ReleaseProjectData(); }
  void SetUp() override {
    // Every count starts at 0, and kNoGameTime means no deal time is waiting to be added.
    std::memset(&player, 0, sizeof player);
    gStatsGameType = kType;
    gGameType = kType;
    gResultCode = 0;
    gGameWon = 0;
    gLastGameTime = kNoGameTime;
  }
  PlayerStatistics& S() { return player.stats; }
  PlayerRecord player;
};

TEST_F(StatisticsText, ElapsedTime) {
  // 216000 seconds is 60 hours; the hours field does not wrap at 24.
  EXPECT_EQ(Take(FormatElapsed(216000)), "60:00:00");
  EXPECT_EQ(Take(FormatElapsed(59)), "00:00:59");
  EXPECT_EQ(Take(FormatElapsed(3723)), "01:02:03");
}

TEST_F(StatisticsText, WonAndLost) {
  // With nothing played the lost count is 0 and the rate is 0.0% rather than a division by zero.
  EXPECT_EQ(Take(FormatWonLost(&player)), Word(703) + "0" + Word(706) + "0 (0.0%)");
  S().played[kType] = 4;
  S().won[kType] = 3;
  EXPECT_EQ(Take(FormatWonLost(&player)), Word(703) + "3" + Word(706) + "1 (75.0%)");
}

TEST_F(StatisticsText, Streaks) {
  struct Case {
    int32_t streak;
    std::string text;
  };
  // The word depends on the sign and on whether the count is 1; a losing streak shows its size
  // without the minus.
  const Case cases[] = {{0, Word(809)},
                        {1, "1 " + Word(810)},
                        {4, "4 " + Word(811)},
                        {-1, "1 " + Word(812)},
                        {-3, "3 " + Word(813)}};
  for (const Case& c : cases) {
    S().streak[kType] = c.streak;
    EXPECT_EQ(Take(FormatStreak(&player)), c.text) << c.streak;
  }
  EXPECT_EQ(Take(FormatBestStreak(&player)), Word(809));
  S().bestStreak[kType] = 1;
  EXPECT_EQ(Take(FormatBestStreak(&player)), "1 " + Word(810));
  S().worstStreak[kType] = 6;
  EXPECT_EQ(Take(FormatWorstStreak(&player)), "6 " + Word(813));
}

TEST_F(StatisticsText, QuickestAndAverages) {
  EXPECT_EQ(Take(FormatQuickest(&player)), Word(816));
  EXPECT_EQ(Take(FormatAverageScore(&player)), "0");
  EXPECT_EQ(Take(FormatAverageTime(&player)), "00:00:00");
  S().won[kType] = 1;
  S().quickest[kType] = 95;
  S().played[kType] = 3;
  S().wonListPlayed[kType] = 1;
  S().scoreSum[kType] = 100;
  S().timeSum[kType] = 400;
  EXPECT_EQ(Take(FormatQuickest(&player)), "00:01:35");
  // The score average divides by played alone, 100/3 = 33, while the time average also counts
  // won-list deals, 400/4 = 100 s.
  EXPECT_EQ(Take(FormatAverageScore(&player)), "33");
  EXPECT_EQ(Take(FormatAverageTime(&player)), "00:01:40");
}

// Counts a damaged record holds (one changed byte) never show wrapped or
// negative.
TEST_F(StatisticsText, DamagedCountsShowNeitherWrappedNorNegative) {
  S().played[kType] = 2;
  S().won[kType] = 9;
  // Won exceeds played here, so lost is held at 0 and the rate at 100.0%.
  EXPECT_EQ(Take(FormatWonLost(&player)), Word(703) + "9" + Word(706) + "0 (100.0%)");
  S().quickest[kType] = 0x80000000u + 59;
  // 2147483707 seconds shown unsigned: 596523 hours with 907 seconds left, 15:07.
  EXPECT_EQ(Take(FormatQuickest(&player)), "596523:15:07");
  S().scoreSum[kType] = 0xFFFFFFF0u;
  S().played[kType] = 0xFFFFFFF0u;
  S().wonListPlayed[kType] = 0x20;
  EXPECT_EQ(Take(FormatAverageScore(&player)), "1");
  S().timeSum[kType] = 0xFFFFFFFFu;
  S().timeSum[0] = 0xFFFFFFFFu;
  // Two sums of 0xFFFFFFFF total 8589934590 seconds, about 2386092.9 hours; the whole hours show
  // with no 32-bit wrap.
  EXPECT_EQ(Take(FormatTotalTime(&player, 0)), "2386092 " + Word(718));
}

TEST_F(StatisticsText, QuickestOfTheScoringTypeIsTheBestScore) {
  // For the scoring type the quickest value is a score, shown as a plain number.
  gStatsGameType = gScoringGameType;
  S().won[gScoringGameType] = 1;
  S().quickest[gScoringGameType] = 48;
  EXPECT_EQ(Take(FormatQuickest(&player)), "48");
}

TEST_F(StatisticsText, TotalTimeInHours) {
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), Word(720) + "1 " + Word(717));
  S().timeSum[0] = 3600;
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), "1 " + Word(717));
  S().timeSum[kType] = 3 * 3600;
  // The total adds every type's sum: 1 hour plus 3 hours makes 4.
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), "4 " + Word(718));
}

TEST_F(StatisticsText, TotalTimeCountsTheDealInProgressOnRequestOnly) {
  S().timeSum[kType] = 6500;
  gLastGameTime = 1000;  // the deal on the table, not yet in the sums
  gResultCode = 0;
  // 6500 + 1000 = 7500 seconds shows 2 hours; without the deal 6500 shows 1, so hours are
  // truncated.
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), "2 " + Word(718));
  EXPECT_EQ(Take(FormatTotalTime(&player, 0)), "1 " + Word(717));
  // After an abandoned deal was recorded its time is in the sums already.
  gResultCode = -1;
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), "1 " + Word(717));
  gResultCode = 1;
  gGameWon = 1;
  EXPECT_EQ(Take(FormatTotalTime(&player, 1)), "1 " + Word(717));
}

}  // namespace
