// Recording a deal into the player's statistics, and the texts that show
// them.
#include "shell/Statistics.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "framework/WIBDate.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/PicturePopup.h"

// gResultCode is 0 for a showing on request, 1 for a won deal and -1 for a deal not won;
// gLastGameTime holds kNoGameTime when no time belongs to the showing.
int16_t gStatsGameType = 0;
int16_t gResultCode = 0;
uint16_t gEndMessageID = kStatisticsMessage;
uint32_t gLastGameTime = kNoGameTime;
ResultFlags gResultFlags = {};

namespace {

enum : int32_t {
  kWonWord = 703,
  kLostWord = 706,
  kHourWord = 717,
  kHoursWord = 718,
  kLessThanWord = 720,
  kNoStreakWord = 809,
  kOneWinWord = 810,
  kWinsWord = 811,
  kOneLossWord = 812,
  kLossesWord = 813,
  kNoWinWord = 816,
};

char* NewText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A first vsnprintf into no buffer measures the text, and a second writes it into a buffer of
// exactly that size. The va_copy is needed because the first pass uses up args. A formatting error
// gives an empty string. The caller frees the text with delete[].
char* NewText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  char* text = new char[length > 0 ? length + 1 : 1];
  text[0] = '\0';
  if (length > 0) std::vsnprintf(text, static_cast<size_t>(length) + 1, format, again);
  va_end(again);
  return text;
}

uint32_t NowInSeconds() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

bool IsScoringType(int16_t type) { return type == gScoringGameType; }

// Only a deal won without help counts as won in the statistics.
bool WonWithoutHelp() { return gGameWon == 1 && gGame->helpUsed == 0; }

// A positive streak counts wins in a row and a negative one counts losses. A win after -6 sets
// endedLosingStreak (five or more losses) and restarts at 1; a win on 3 makes 4. newBestStreak is
// raised only once per run of wins, because bestStreakMarked is cleared only by a loss.
void RecordStreaks(PlayerStatistics& s, int16_t t) {
  ResultFlags& f = gResultFlags;
  if (WonWithoutHelp()) {
    if (s.streak[t] <= 0) {
      if (s.streak[t] < -4) f.endedLosingStreak = 1;
      s.streak[t] = 1;
    } else {
      s.streak[t] += 1;
      f.winStreakGoesOn = 1;
    }
    if (static_cast<uint32_t>(s.streak[t]) > s.bestStreak[t]) {
      s.bestStreak[t] = static_cast<uint32_t>(s.streak[t]);
      if (s.bestStreakMarked[t] == 0) {
        s.bestStreakMarked[t] = 1;
        f.newBestStreak = 1;
      }
    }
    return;
  }
  s.bestStreakMarked[t] = 0;
  if (s.streak[t] < 0) {
    s.streak[t] -= 1;
    f.lossStreakGoesOn = 1;
  } else {
    s.streak[t] = -1;
  }
  // The negation is done in 64 bits so the most negative int32 cannot overflow; for example, -3
  // gives 3.
  const uint32_t length = static_cast<uint32_t>(-static_cast<int64_t>(s.streak[t]));
  if (length > s.worstStreak[t]) {
    // The first losing streak ever recorded sets the worst streak without counting as a new worst.
    if (s.worstStreak[t] != 0) f.newWorstStreak = 1;
    s.worstStreak[t] = length;
  }
}

uint16_t ChooseEndMessage() {
  const ResultFlags& f = gResultFlags;
  // Help decides the message first, whether the deal was won or not.
  if (gGame->helpUsed == 1) return kHelpUsedMessage;
  if (gGameWon == 1)
    return f.newRecord || f.endedLosingStreak || f.winStreakGoesOn || f.newBestStreak ? kWonRecordMessage
                                                                                     : kWonMessage;
  return f.lossStreakGoesOn || f.newWorstStreak ? kLostStreakMessage : kLostMessage;
}

// The end message has already been chosen from the flags by RecordGameResult, so the flags can be
// cleared after the dialog.
void FinishDeal(int16_t resultCode) {
  PlayGameOverSound();
  gStatsGameType = static_cast<int16_t>(gGameType);
  gResultCode = resultCode;
  if (gResultsDialogOption == 1) ShowResults();
  ClearRecordFlags();
}

}  // namespace

void ResetResultFlags() { gResultFlags = ResultFlags{}; }
void ClearRecordFlags() { gResultFlags = ResultFlags{}; }

// A deal counts only while it is in progress, mode is positive and a move was made. Deals from the
// won list go into their own counters and never touch won, the records or the streaks. The help
// counters and the recorded count apply even to a deal that was not played.
void RecordGameResult(int16_t mode) {
  PlayerRecord* player = gCurrentPlayer;
  if (!player || !gGame) return;  // nothing to record into, or no deal
  const int16_t t = static_cast<int16_t>(gGameType);
  if (t < 0 || t >= kNumGameTypes) return;
  PlayerStatistics& s = player->stats;
  const bool scoring = IsScoringType(t);
  const bool fromList = gGame->fromWonList != 0;
  ResetResultFlags();

  const bool played = gGameInProgress && mode > 0 && gMoveMade;
  uint32_t seconds = 0;
  if (played) {
    const int16_t score = gGame->CountFoundationCards();
    if (!fromList) {
      s.played[t] += 1;
      if (scoring && score >= gGame->cardsToWin) {
        gGameWon = 1;
        if (gWinnableOnlyOption == 0 && IsSeedNew(t, gGame->seed)) gGame->AppendRandSeed();
      }
      if (WonWithoutHelp()) s.won[t] += 1;
      // When help was used, the score added to the sum is the player's frozenScore, not the
      // current foundation count.
      s.scoreSum[t] += static_cast<uint32_t>(gGame->helpUsed == 1 ? player->frozenScore : score);
    } else {
      s.wonListPlayed[t] += 1;
      if (WonWithoutHelp()) s.wonListWon[t] += 1;
    }

    const bool clockRuns = gGameTimer.IsRunning() == 1;
    const uint32_t now = NowInSeconds();
    // With clockStart 500, now 620 and dealSeconds 40 on a running clock, the deal took 160
    // seconds; on a stopped clock it is just dealSeconds.
    seconds = clockRuns ? now - gGame->clockStart + player->dealSeconds : player->dealSeconds;

    if (!fromList && WonWithoutHelp()) {
      // The first win always sets the record. After that, a scoring type keeps the higher score in
      // quickest, and any other type keeps the fewer seconds.
      if (s.won[t] == 1) {
        s.quickest[t] = scoring ? static_cast<uint32_t>(score) : seconds;
        gResultFlags.newRecord = 1;
      } else if (scoring) {
        if (static_cast<uint32_t>(score) > s.quickest[t]) {
          s.quickest[t] = static_cast<uint32_t>(score);
          gResultFlags.newRecord = 1;
        }
      } else if (seconds < s.quickest[t]) {
        s.quickest[t] = seconds;
        gResultFlags.newRecord = 1;
      }
    }
    s.timeSum[t] += seconds;
    if (!fromList && WonWithoutHelp() && clockRuns) player->dealSeconds += now - gGame->clockStart;
    s.undoSum[t] += player->dealUndos;
    if (!fromList) RecordStreaks(s, t);
  }

  if (gGame->helpUsed == 1) {
    if (gGameWon == 1) s.helpWins[t] += 1;
    s.helpCount[t] += gGame->pullCount;
  }
  gEndMessageID = ChooseEndMessage();
  if (mode == 1 && gChallengeActive == 0) s.recorded[t] += 1;
  // With no played deal, kNoGameTime makes ShowResultsDialog work out the time from the clock.
  gLastGameTime = played ? seconds : kNoGameTime;
  WritePlayerRecord(player);
}

void FinishGame() {
  FinishDeal(1);
  ShowPictureAfterTenGames();
}

void FinishGameNotWon() { FinishDeal(-1); }

// --- texts -----------------------------------------------------------------------------

char* FormatElapsed(uint32_t seconds) {
  // Hours do not wrap at 24: 3725 gives 01:02:05, and 90000 gives 25:00:00.
  const unsigned long s = seconds;
  return NewText("%02lu:%02lu:%02lu", s / 3600, s / 60 % 60, s % 60);
}

char* FormatWonLost(const PlayerRecord* player) {
  const PlayerStatistics& s = player->stats;
  const int16_t t = gStatsGameType;
  // Damaged counts never show as a wrapped number of losses or a share
  // above the whole.
  const uint32_t lost = s.played[t] > s.won[t] ? s.played[t] - s.won[t] : 0;
  float percent =
      s.played[t] == 0 ? 0.0f : static_cast<float>(s.won[t]) / static_cast<float>(s.played[t]) * 100.0f;
  if (percent > 100.0f) percent = 100.0f;
  return NewText("%s%lu%s%lu (%.1f%%)", StringText(kWonWord), static_cast<unsigned long>(s.won[t]),
                 StringText(kLostWord), static_cast<unsigned long>(lost), static_cast<double>(percent));
}

char* FormatStreak(const PlayerRecord* player) {
  const int32_t streak = player->stats.streak[gStatsGameType];
  if (streak == 0) return NewText("%s", StringText(kNoStreakWord));
  int32_t word;
  if (streak > 0)
    word = streak == 1 ? kOneWinWord : kWinsWord;
  else
    word = streak == -1 ? kOneLossWord : kLossesWord;
  const long length = streak < 0 ? -static_cast<long>(streak) : streak;
  return NewText("%ld %s", length, StringText(word));
}

char* FormatBestStreak(const PlayerRecord* player) {
  const uint32_t best = player->stats.bestStreak[gStatsGameType];
  if (best == 0) return NewText("%s", StringText(kNoStreakWord));
  return NewText("%lu %s", static_cast<unsigned long>(best), StringText(best == 1 ? kOneWinWord : kWinsWord));
}

char* FormatWorstStreak(const PlayerRecord* player) {
  const uint32_t worst = player->stats.worstStreak[gStatsGameType];
  if (worst == 0) return NewText("%s", StringText(kNoStreakWord));
  return NewText("%lu %s", static_cast<unsigned long>(worst), StringText(worst == 1 ? kOneLossWord : kLossesWord));
}

char* FormatQuickest(const PlayerRecord* player) {
  const PlayerStatistics& s = player->stats;
  const int16_t t = gStatsGameType;
  if (s.won[t] == 0) return NewText("%s", StringText(kNoWinWord));
  if (IsScoringType(t)) return NewText("%lu", static_cast<unsigned long>(s.quickest[t]));
  return FormatElapsed(s.quickest[t]);
}

char* FormatAverageScore(const PlayerRecord* player) {
  const PlayerStatistics& s = player->stats;
  // Both counts are unsigned: no sum or count read back shows a negative
  // average.
  const uint32_t played = s.played[gStatsGameType];
  // scoreSum and played both grow only for deals not from the won list, so they pair up: 250 over
  // 4 deals shows 62.
  const unsigned long average = played == 0 ? 0 : s.scoreSum[gStatsGameType] / played;
  return NewText("%lu", average);
}

char* FormatAverageTime(const PlayerRecord* player) {
  const PlayerStatistics& s = player->stats;
  const int16_t t = gStatsGameType;
  // timeSum grows for both kinds of deal, so both played counts divide it; the sum is taken in 64
  // bits.
  const uint64_t deals = uint64_t(s.played[t]) + s.wonListPlayed[t];
  return FormatElapsed(uint32_t(deals == 0 ? 0 : s.timeSum[t] / deals));
}

char* FormatTotalTime(const PlayerRecord* player, int32_t includeCurrent) {
  uint64_t total = 0;  // a sum no number of hours can wrap
  for (int t = 0; t < kNumGameTypes; ++t) total += player->stats.timeSum[t];
  // The deal in progress is added only while it is not yet in the sums:
  // after a recording (a win or an abandoned deal) its time is counted.
  if (includeCurrent == 1 && gResultCode == 0 && gStatsGameType == static_cast<int16_t>(gGameType) &&
      gGameWon != 1 && gLastGameTime != kNoGameTime)
    total += gLastGameTime;
  // The total is rounded down to whole hours. Under 3600 seconds it shows less than one hour; 3600
  // shows one hour, and 7200 shows two hours.
  const uint64_t hours = total / 3600;
  if (hours == 0) return NewText("%s%lu %s", StringText(kLessThanWord), 1ul, StringText(kHourWord));
  return NewText("%lu %s", static_cast<unsigned long>(hours), StringText(hours > 1 ? kHoursWord : kHourWord));
}
