// Statistics and results: every finished or abandoned deal is recorded per
// game type into the current player's statistics block, the end-of-game
// message is chosen, and the results dialog shows the counts after a deal
// or on request.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

struct PlayerRecord;

// End-of-game message pictures.
enum : uint16_t {
  kLostStreakMessage = 24000,  // lost, and a losing streak goes on or is the worst yet
  kLostMessage = 24001,
  kStatisticsMessage = 24002,  // statistics shown on request
  kWonMessage = 24003,
  kWonRecordMessage = 24004,   // won with a record or a streak
  kHelpUsedMessage = 24005,
};
// The result pictures beside the message.
enum : int32_t {
  kWonWithHelpPicture = 12198,
  kNotWonPicture = 12199,
  kWonPicture = 12200,
  kFirstGamePicture = 12000,  // + game type
};

// The game type whose statistics show.
extern int16_t gStatsGameType;
// 1: a deal won without help; -1: a deal ended otherwise; 0: on request.
extern int16_t gResultCode;
extern uint16_t gEndMessageID;
// Seconds of the deal just recorded or shown; kNoGameTime for none.
extern uint32_t gLastGameTime;
enum : uint32_t { kNoGameTime = 0xFFFFFFFFu };

// What the last recording found, read to choose the message.
struct ResultFlags {
  uint8_t newRecord;
  uint8_t endedLosingStreak;
  uint8_t winStreakGoesOn;
  uint8_t newBestStreak;
  uint8_t lossStreakGoesOn;
  uint8_t newWorstStreak;
};
extern ResultFlags gResultFlags;
void ResetResultFlags();
void ClearRecordFlags();

// Records the deal on the table into the current player's statistics and
// writes the player record (mode is 1 for every caller).
void RecordGameResult(int16_t mode);
// After a deal won without help: the game-over sound, the results dialog
// (with the results option on), then the greeting after ten deals.
void FinishGame();
// After a deal won with help or abandoned after a move.
void FinishGameNotWon();
// The statistics of a game type on request; records nothing.
void ShowStatistics(int16_t gameType);
// The statistics of the current game type, while a game exists.
void ShowStatisticsOfCurrentGame();
// The results dialog; afterwards gLastGameTime is kNoGameTime.
void ShowResults();
void ShowResultsDialog();
// The statistics display of one player for gStatsGameType, packed into
// container.
void BuildStatsTable(GtkWidget* container, int32_t unused, PlayerRecord* player);

// Texts of the statistics display for gStatsGameType, each a new[] string
// the caller frees.
char* FormatWonLost(const PlayerRecord* player);
char* FormatStreak(const PlayerRecord* player);
char* FormatBestStreak(const PlayerRecord* player);
char* FormatWorstStreak(const PlayerRecord* player);
char* FormatQuickest(const PlayerRecord* player);
char* FormatAverageScore(const PlayerRecord* player);
char* FormatAverageTime(const PlayerRecord* player);
// includeCurrent 1 adds the deal in progress when it is not yet recorded.
char* FormatTotalTime(const PlayerRecord* player, int32_t includeCurrent);
// "hh:mm:ss".
char* FormatElapsed(uint32_t seconds);
