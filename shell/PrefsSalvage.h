// A damaged preferences file, and the check at the start that finds one.
// Before anything else a copy of the damaged file is kept beside it; then a
// new file takes its place, holding every record that can still be read and
// that the game takes up.  Only what is damaged is lost.
//
// What the game takes up is decided once, by each record's own check
// beside its codec, the same check its loader makes; the start-up and the
// salvage only add what ties the records together: a player's deal and
// history, and the players the preferences name.
#pragma once

#include <cstdint>
#include <string>

class WIBKeyFile;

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
  bool kept[kStoredPartCount] = {};  // all the file held of the part was carried over
  bool lost[kStoredPartCount] = {};  // something the file held or named of it was not
  bool nothingRead = false;          // no entry of the index could be read: what it held cannot be told
};

// Keeps a copy of the damaged file at path and puts a new file made of its
// sound records in its place.  False when the file cannot be read, or the
// copy or the new file cannot be written: the file is then as it was.
bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage);

// What the start-up finds in the open preferences file.
enum class StoredRecordsFound {
  kAllTakenUp,  // the game takes up every record of the player's data
  // A record a loader would drop or cut (one that fails its check, a
  // history that does not belong to its player's deal), a deal or history
  // no player names, a player -- or the preferences' count of players --
  // naming what the file lacks, or a record the game reads filed under a
  // type that spells its own in another case.  None of it may go without a
  // copy and a word.
  kSomeDropped,
  kUnreadable,  // a record could not be read
};
StoredRecordsFound FindRecordsTheLoadersDrop(WIBKeyFile* file);

// The text of alert 7 for what a salvage kept and lost.
std::string DamagedPrefsMessage(const PrefsSalvage& salvage);
