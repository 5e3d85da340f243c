// The player record: everything that belongs to the person at the table,
// stored as one 'plyr' record of the preferences file.  The in-memory form
// below holds the fields in their stored order; the byte layout (27,924
// bytes, big-endian) lives in the player record's codec.
#pragma once

#include <cstdint>

#include "engine/CGame.h"

constexpr int kPlayerNameSize = 22;
constexpr int kBackgroundNameSize = 256;
constexpr int kMusicCommandSize = 256;
constexpr int kMaxSongs = 100;
constexpr int kSongPathSize = 256;
// The stored size of a 'plyr' record; any other size is refused.
constexpr int32_t kPlayerRecordSize = 27924;

// Per game type statistics (offsets 28..1431 of the record): one entry per
// game type 0..22 in each array.
struct PlayerStatistics {
  uint32_t won[kNumGameTypes];             // won without help, not from the won-seed list
  uint32_t played[kNumGameTypes];          // played (a move made), not from the list
  uint32_t recorded[kNumGameTypes];        // results recorded outside a challenge
  uint32_t scoreSum[kNumGameTypes];        // final scores of the deals in `played`
  uint32_t timeSum[kNumGameTypes];         // seconds of the deals in `played` and `wonListPlayed`
  int32_t streak[kNumGameTypes];           // +n after n wins in a row, -n after n losses
  uint32_t bestStreak[kNumGameTypes];      // longest winning streak
  uint32_t worstStreak[kNumGameTypes];     // longest losing streak
  uint8_t bestStreakMarked[kNumGameTypes]; // the running streak has set a new best
  uint32_t quickest[kNumGameTypes];        // quickest win in seconds (best score for the scoring type)
  uint32_t wonListPlayed[kNumGameTypes];   // played, dealt from the won-seed list
  uint32_t wonListWon[kNumGameTypes];      // such deals won without help
  uint32_t undoSum[kNumGameTypes];         // undos of the deals in `played` and `wonListPlayed`
  uint32_t reserved[kNumGameTypes];        // no operation updates it
  uint32_t helpWins[kNumGameTypes];        // deals completed after help was used
  uint32_t helpCount[kNumGameTypes];       // pulls in deals where help was used
};

struct PlayerRecord {
  int16_t id;      // own 'plyr' id; -1 until first stored
  int16_t saveID;  // id of the player's 'save' record; -1 until the first save
  int16_t undoID;  // id of the 'undh'/'undm' records; -1 until the first save
  char name[kPlayerNameSize];
  PlayerStatistics stats;
  uint32_t dealSeconds;  // seconds played on the deal in progress
  uint32_t reserved[2];
  uint32_t dealUndos;    // undos made in the deal in progress
  // Option fields read as on exactly when they hold 1.
  int16_t optSound;
  int16_t optMusic;
  int16_t optSidePanel;
  int16_t optHandCursor;
  int16_t optWinnableOnly;
  int16_t optAnimation;
  int16_t backgroundKind;  // 1 pattern, 2 gradient, 3 picture, 4 random
  char backgroundName[kBackgroundNameSize];
  int16_t optAutoPlay;
  int16_t optResultsDialog;
  int16_t optScoreBox;
  int16_t optInvertShift;
  int16_t optConfirmAbandon;
  int16_t optRandomGameType;
  int16_t optEventSounds;
  int16_t displayOption;
  int16_t musicVolume;  // 0..256
  int16_t frozenScore;  // the score kept once help was used
  char comparisonName[kPlayerNameSize];
  int16_t playlistCount;
  char songPaths[kMaxSongs][kSongPathSize];
  uint8_t songFromCD[kMaxSongs];
  int16_t songCount;             // songs that playback cycles through
  int16_t songOrder[kMaxSongs];  // the n-th song to play is songPaths[songOrder[n]]
  int16_t musicNoPause;
  int16_t useMusicCommand;
  char musicCommand[kMusicCommandSize];
};

// The in-memory player table: room for one record.
extern PlayerRecord gPlayerTable[1];
extern int16_t gNumPlayers;
extern int16_t gCurrentPlayerIndex;
// The current player's record; null until start-up has chosen one.
extern PlayerRecord* gCurrentPlayer;

// Fills a record with the new-player values and the given name.
void InitPlayerRecord(PlayerRecord* rec, const char* name);
// Creates "Sample Player", makes it current and stores it.
void AddPlayer(const char* name, int32_t clickFlag);
// Reads the stored 'plyr' records into the table.
void LoadAllPlayers();
// Makes gCurrentPlayerIndex current and applies its settings.
void SelectStartupPlayer();
// Copies the record's options, music settings, saved deal and undo history
// into the running program.
void ApplyPlayerSettings(PlayerRecord* rec);
// Gathers the running program's state into the record and stores it.
int32_t SaveCurrentPlayer(PlayerRecord* rec);
// Stores the record as 'plyr'; 0 on success.
int32_t WritePlayerRecord(PlayerRecord* rec);
// Index of the first record with this exact name, or -1.
int32_t FindPlayer(const char* name);
// The start-up's players step: loads the stored player (the table holds
// one) and applies it, or makes "Sample Player" when none can be loaded.
void SetUpPlayers();
