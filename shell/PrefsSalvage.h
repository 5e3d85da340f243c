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
#include <vector>

#include "engine/CGame.h"

class WIBKeyFile;
struct KeyFileSalvage;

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

// Less than a part, told apart: what went of a part that is otherwise
// carried over, and records no player names.
enum LostPiece : int {
  kMovesPastTheCount,        // 'undm' bytes past the moves its header counts
  kSeedsPastTheCount,        // 'Wins' bytes past the seeds its count counts
  kSeedsPastWhatAListKeeps,  // seeds of a list past the 300 a list keeps
  kSeedsNoLongerHeld,        // seeds a list counts that its record does not hold
  kDealNoPlayerNames,        // a 'save' no player names
  kHistoryNoPlayerNames,     // an 'undh' or 'undm' no player names
  kLostPieceCount
};

// The three background lists, in the order of their counts in 'pref'.
enum BackgroundList : int { kPictureList, kPatternList, kGradientList, kBackgroundListCount };

struct PrefsSalvage {
  std::string copyPath;              // where the damaged file is kept
  bool kept[kStoredPartCount] = {};  // the part is carried over, all the game takes up of it
  bool lost[kStoredPartCount] = {};  // something of it the file held or named is not
  bool lostPiece[kLostPieceCount] = {};
  // Which lists of the won-deal and background parts are lost, where that
  // can be told: a game's list, or 'bgPt', 'bgPP', 'bgGr'.
  bool lostWonDeals[kNumGameTypes] = {};
  bool lostBackgroundLists[kBackgroundListCount] = {};
  bool nothingRead = false;          // no entry of the index could be read: what it held cannot be told
};

// What a new file made by a salvage holds in place of what every save
// writes, where the damaged file's cannot be carried over: the settings a
// first start makes, and each game's default list of won deals.  With
// them, the new file is one the start-up takes whole, and one damage is
// told once, even if the game is stopped while the alert is up.
struct PrefsStandIns {
  std::vector<uint8_t> settings;                 // a 'pref' record
  std::vector<uint8_t> wonDeals[kNumGameTypes];  // 'Wins' records
};

// The check a record's loader makes before it takes the record up: null
// when the record passes, else why not.  A history is judged whole, with
// the deal of the player naming it (UndoCodec::CheckStored); the background
// lists, and the settings and won-deal lists under ids no loader reads, are
// never read back and pass.
const char* CheckStoredRecord(int32_t type, int16_t id, const uint8_t* bytes, uint32_t size);

// Keeps a copy of the damaged file at path and puts a new file made of its
// sound records in its place, with the stand-ins (when given) for what it
// cannot carry over.  False when the file cannot be read, or the copy or
// the new file cannot be written: the file is then as it was.
bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage, const PrefsStandIns* standIns = nullptr);

// What SalvagePrefsFile would carry over and lose, told without changing
// anything; `read` (when given) receives the entries it would read, with
// the file's bytes.  False when the file cannot be read.
bool PlanPrefsSalvage(const char* path, PrefsSalvage* salvage, KeyFileSalvage* read);

// What the start-up finds in the open preferences file.
enum class StoredRecordsFound {
  kAllTakenUp,  // the game takes up every record of the player's data
  // A record a loader would drop or cut (one that fails its check, a
  // history that does not belong to its player's deal), a deal or history
  // no player names, a player -- or the preferences' count of players or of
  // a background list's entries -- naming what the file lacks, lists of won
  // deals of some game types and not others, or a record the game reads
  // filed under a type that spells its own in another case.  None of it may
  // go without a copy and a word.
  kSomeDropped,
  kUnreadable,  // a record could not be read
};
StoredRecordsFound FindRecordsTheLoadersDrop(WIBKeyFile* file);

// The text of alert 7 for what a salvage kept and lost.
std::string DamagedPrefsMessage(const PrefsSalvage& salvage);
// Its words for what was kept and what was lost, the lists after "Kept:"
// and "Lost:" (strings 840 and 841), without the full stop.
std::string KeptPartsText(const PrefsSalvage& salvage);
std::string LostPartsText(const PrefsSalvage& salvage);
