// A damaged preferences file.  Before anything else a copy of it is kept
// beside it; then a new file takes its place, holding every record that can
// still be read and passes its own checks.  Only what is damaged is lost.
#pragma once

#include <cstdint>
#include <string>

// The parts of the player's data, as the player is told of them.
enum StoredPart : int {
  kStoredSettings,     // 'pref': window size and place, the game type
  kStoredPlayer,       // 'plyr': statistics and options
  kStoredDeal,         // 'save': the deal in progress
  kStoredHistory,      // 'undh' and 'undm': its moves
  kStoredWonDeals,     // 'Wins': the lists of won deals
  kStoredBackgrounds,  // 'bgPt', 'bgPP', 'bgGr': the background lists
  kStoredPartCount
};

struct PrefsSalvage {
  std::string copyPath;              // where the damaged file is kept
  bool kept[kStoredPartCount] = {};  // something of the part was carried over
  bool lost[kStoredPartCount] = {};  // something the file held or named of it was not
};

// Keeps a copy of the damaged file at path and puts a new file made of its
// sound records in its place.  False when the file cannot be read, or the
// copy or the new file cannot be written: the file is then as it was.
bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage);

// True when the file at path holds something the loaders would not take up
// or the start-up would remove: a record that fails its checks, a deal or
// history no player names, a player naming a deal or history the file
// lacks or cannot use.  None of it may go without a copy and a word.
bool PrefsFileLosesRecords(const char* path);

// Why a record stored in the preferences file cannot be used, or null.  The
// undo history's two records are judged together (CheckStoredHistory).
const char* CheckStoredRecord(int32_t type, const uint8_t* bytes, uint32_t size);
const char* CheckStoredHistory(const uint8_t* header, uint32_t headerSize, const uint8_t* moves,
                               uint32_t movesSize);

// The text of alert 7 for what a salvage kept and lost.
std::string DamagedPrefsMessage(const PrefsSalvage& salvage);
