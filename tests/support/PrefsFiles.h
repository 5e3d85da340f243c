// Preferences files for tests: the file's path under the test's HOME, and a
// file holding a given player, written before the program starts.
#pragma once

#include <cstdint>
#include <string>

#include "shell/PlayerRecord.h"

namespace qeltest {

// The preferences file of the current HOME (the per-user folder and the
// file name of string 814).
std::string PrefsFilePath();

// A new player record as the program makes it ("Sample Player").
PlayerRecord NewPlayer();

// A new player whose table a test can read from the screen: the playable
// cards stay unmarked while Shift is up, and the table is the "Baize"
// gradient at every start (no random background).
PlayerRecord PlainTablePlayer();

// Replaces the preferences file by one holding only this player as 'plyr'
// id 1 (no 'pref' record: the program takes its defaults).  True on success.
bool WritePlayerOnlyPrefs(const PlayerRecord& player);

// As WritePlayerOnlyPrefs, the player holding a deal in progress: game type
// `type` (10 FreeCell, 12 Klondike) dealt from `seed` by the game itself,
// with automatic play as the player's option has it and no move made,
// stored by the game's own save as the 'save' record the player points to
// (no undo history).  The deal is made at window size `windowSize`, which
// the size metrics are left at.  True on success.
bool WritePlayerWithDealPrefs(const PlayerRecord& player, int16_t type, uint32_t seed,
                              int16_t windowSize = 4);

// The start-up's part of the player's data: the preferences file opened
// and read, the player set up (no current player before).
void LoadPlayerData();
// Everything LoadPlayerData made is dropped: the file closed, the 'pref'
// record, the lists, the player, the saved deal and the history.
void UnloadPlayerData();

}  // namespace qeltest
