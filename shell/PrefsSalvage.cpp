#include "shell/PrefsSalvage.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileSalvage.h"
#include "framework/StringResources.h"
#include "framework/WIBKeyFile.h"
#include "shell/PlayerCodec.h"
#include "shell/PrefsCodec.h"
#include "shell/dialogs/DialogKit.h"

using KeyFileCodec::Entry;

namespace {

const int32_t kPref = FourCharCode("pref"), kWins = FourCharCode("Wins"), kPlyr = FourCharCode("plyr"),
              kSave = FourCharCode("save"), kUndh = FourCharCode("undh"), kUndm = FourCharCode("undm"),
              kBgPictures = FourCharCode("bgPt"), kBgPatterns = FourCharCode("bgPP"),
              kBgGradients = FourCharCode("bgGr");

// Strings of the alert: 1007 opens it (the copy's path follows), 849 tells
// of the new file, 840 and 841 lead the two lists, 842 stands for an empty
// one, 843 + part names a part, 851 + piece a lost piece, and 850 stands
// for what cannot be told.  Where only some lists of a part are lost: 857
// and a game's name (menu item 303 + type) for one list of won deals, a
// number and 858 for more, 859 + list for a background list.
enum : int32_t {
  kDamagedMessage = 1007,
  kKeptWord = 840,
  kLostWord = 841,
  kNothingWord = 842,
  kFirstPartName = 843,
  kNewFileMessage = 849,
  kCannotBeToldWord = 850,
  kFirstPieceName = 851,
  kOneWonDealListOf = 857,
  kSomeWonDealLists = 858,
  kFirstBackgroundListName = 859,
};

// The part a record type belongs to; -1 for a type that is not ours.
int PartOf(int32_t type) {
  if (type == kPref) return kStoredSettings;
  if (type == kPlyr) return kStoredPlayer;
  if (type == kSave) return kStoredDeal;
  if (type == kUndh || type == kUndm) return kStoredHistory;
  if (type == kWins) return kStoredWonDeals;
  if (type == kBgPictures || type == kBgPatterns || type == kBgGradients) return kStoredBackgrounds;
  return -1;
}

bool IsOurs(int32_t type) { return PartOf(type) >= 0; }

// The background list a record type holds; -1 for another type.
int BackgroundListOf(int32_t type) {
  if (type == kBgPictures) return kPictureList;
  if (type == kBgPatterns) return kPatternList;
  if (type == kBgGradients) return kGradientList;
  return -1;
}
const int32_t kBackgroundListTypes[kBackgroundListCount] = {kBgPictures, kBgPatterns, kBgGradients};
// Where 'pref' counts the entries of each background list.
const size_t kBackgroundCountAt[kBackgroundListCount] = {PrefsCodec::kPictureEntriesAt,
                                                         PrefsCodec::kPatternEntriesAt,
                                                         PrefsCodec::kGradientEntriesAt};

// The lists the game reads and writes: the won-deal list of each game type,
// the background lists under id 0.
bool IsWonDealList(int32_t type, int16_t id) { return type == kWins && id >= 0 && id < kNumGameTypes; }
bool IsBackgroundList(int32_t type, int16_t id) { return BackgroundListOf(type) >= 0 && id == 0; }

// A key a save of the game writes.
bool WrittenBySave(int32_t type, int16_t id) {
  if (type == kPlyr || type == kSave || type == kUndh || type == kUndm) return true;
  return (type == kPref && id == 0) || IsWonDealList(type, id) || IsBackgroundList(type, id);
}

// A type with its letters in lower case.
uint32_t FoldCase(int32_t type) {
  uint8_t chars[4];
  KeyFileCodec::PutU32(chars, uint32_t(type));
  for (uint8_t& c : chars)
    if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
  return KeyFileCodec::GetU32(chars);
}

// Our type that `type` spells in another letter case ('Pref', 'wins'), or
// 0: one changed bit in an index entry files a record there.
int32_t OurTypeInAnotherCase(int32_t type) {
  for (int32_t ours : {kPref, kWins, kPlyr, kSave, kUndh, kUndm, kBgPictures, kBgPatterns, kBgGradients})
    if (type != ours && FoldCase(type) == FoldCase(ours)) return ours;
  return 0;
}

// The records a salvage or the start-up's check looks at: ours, and those
// that may be ours misfiled.
bool IsOursInAnyCase(int32_t type) { return IsOurs(type) || OurTypeInAnotherCase(type) != 0; }

// What a new file made of the records of a file holds, and what it loses.
struct SalvagePlan {
  std::vector<KeyFileRecord> records;
  std::vector<std::unique_ptr<uint8_t[]>> mended;  // the bytes of records carried over with a change
  bool lost[kStoredPartCount] = {};
  bool lostPiece[kLostPieceCount] = {};
  bool lostWonDeals[kNumGameTypes] = {};
  bool lostBackgroundLists[kBackgroundListCount] = {};
  bool misfiled = false;  // a record the game reads was found under a type in another case

  bool LosesSomething() const {
    return std::find(std::begin(lost), std::end(lost), true) != std::end(lost) ||
           std::find(std::begin(lostPiece), std::end(lostPiece), true) != std::end(lostPiece);
  }
  // What the game would not take up as it stands: something lost or misfiled.
  bool ChangesSomething() const { return misfiled || LosesSomething(); }
  // Whether the new file holds a record of the part, or of that key.
  bool Carries(int part) const;
  bool Carries(int32_t type, int16_t id) const;
  // Marks the record of this key lost, and the list it is, if any.
  void Lose(int32_t type, int16_t id);
};

// A copy of the record's bytes, kept with the plan, for a change to it.
uint8_t* Mend(SalvagePlan* plan, const KeyFileRecord& r) {
  plan->mended.emplace_back(new uint8_t[r.size]);
  std::copy(r.bytes, r.bytes + r.size, plan->mended.back().get());
  return plan->mended.back().get();
}

// A won-deal list the game could not have written (more seeds than a list
// keeps, or not exactly its count) carries over as the loader would take it
// up: the seeds it holds, up to its count and to what a list keeps; what
// went of it is told.  False for a record too short for a count.
bool CutWonDeals(SalvagePlan* plan, KeyFileRecord* r) {
  std::unique_ptr<uint32_t[]> list(PrefsCodec::DecodeWins(r->bytes, int32_t(r->size)));
  if (!list) return false;
  const uint64_t count = KeyFileCodec::GetU32(r->bytes), held = (r->size - 4) / 4;
  if (r->size > (count + 1) * 4) plan->lostPiece[kSeedsPastTheCount] = true;
  if (std::min(count, held) > kMaxListSeeds) plan->lostPiece[kSeedsPastWhatAListKeeps] = true;
  if (count > held) plan->lostPiece[kSeedsNoLongerHeld] = true;
  const uint32_t size = (list[0] + 1) * 4;
  plan->mended.emplace_back(new uint8_t[size]);
  PrefsCodec::EncodeWins(plan->mended.back().get(), list.get());
  r->bytes = plan->mended.back().get();
  r->size = size;
  return true;
}

// Takes up a record of ours as its loader would, into `sound`: one that
// passes its check, or a won-deal list cut to what the loader keeps.  What
// is not carried over whole is lost.
void TakeUp(SalvagePlan* plan, KeyFileRecord r, std::vector<KeyFileRecord>* sound) {
  if (!CheckStoredRecord(r.type, r.id, r.bytes, r.size)) {
    sound->push_back(r);
    return;
  }
  if (r.type == kWins && CutWonDeals(plan, &r)) {
    sound->push_back(r);
    return;
  }
  plan->Lose(r.type, r.id);
}

using Key = std::pair<int32_t, int16_t>;

// Where a record the game reads may lie misfiled: the entries under the
// same id whose type spells its own in another case, and the record of
// such an entry that can be read.
struct Misfiled {
  int entries = 0;
  const KeyFileRecord* record = nullptr;
};

// Records the game reads (`reads`), missing from the file (`named`: the
// keys under our types, readable or not), with a record under the same id
// of a type that spells theirs in another case: that record is theirs,
// misfiled, and is taken back under its own type.  Where more than one
// entry could be it, or it cannot be read, none is, and the part is lost.
void TakeBackMisfiled(SalvagePlan* plan, const std::map<Key, Misfiled>& misfiled, const std::set<Key>& named,
                      const std::function<bool(int32_t, int16_t)>& reads, std::vector<KeyFileRecord>* sound) {
  for (const auto& [key, found] : misfiled) {
    if (!reads(key.first, key.second) || named.count(key)) continue;
    plan->misfiled = true;
    if (found.entries == 1 && found.record) {
      KeyFileRecord theirs = *found.record;
      theirs.type = key.first;
      TakeUp(plan, theirs, sound);
    } else {
      plan->Lose(key.first, key.second);
    }
  }
}

// Every record the game takes up, from the records of a file and the
// entries of records it names but that cannot be read (`unread`): each one
// passing its own check, a won-deal list cut to what its loader keeps, a
// record the game reads taken back from a type in another case; a deal or
// a history only while a player names it, a history only made over that
// player's deal and only up to its count.  A player whose deal or history
// is not carried over then names none, and the preferences count only the
// players and background lists carried over.  A part is lost when the file
// held something of it that is not carried over whole, or when a player
// (or the preferences' count of players or of a background list's entries)
// named what the file lacks; a list of won deals is lost, too, where the
// file holds the lists of other game types: every save writes them all.
//
// `everyEntryWritten`: every entry of the file's index is one a save writes,
// and can be believed.
SalvagePlan PlanSalvage(const std::vector<KeyFileRecord>& stored, const std::vector<KeyFileCodec::Entry>& unread,
                        bool everyEntryWritten) {
  SalvagePlan plan;
  std::set<Key> named;                // the keys of ours the file names
  std::map<Key, Misfiled> misfiled;  // by the key of ours they may stand for
  for (const KeyFileCodec::Entry& e : unread) {
    if (IsOurs(e.type)) {
      named.emplace(e.type, e.id);
      plan.Lose(e.type, e.id);
    } else if (const int32_t ours = OurTypeInAnotherCase(e.type)) {
      ++misfiled[Key(ours, e.id)].entries;
    }
  }
  std::vector<KeyFileRecord> sound;
  for (const KeyFileRecord& r : stored) {
    if (IsOurs(r.type)) {
      named.emplace(r.type, r.id);
      TakeUp(&plan, r, &sound);
    } else if (const int32_t ours = OurTypeInAnotherCase(r.type)) {
      Misfiled& found = misfiled[Key(ours, r.id)];
      ++found.entries;
      found.record = &r;
    }
  }
  // The game reads the settings and the won-deal lists whatever else the
  // file holds, and a player when it holds none; a deal and a history only
  // as a player names them.
  const bool noPlayer = std::none_of(named.begin(), named.end(), [](const Key& k) { return k.first == kPlyr; });
  TakeBackMisfiled(&plan, misfiled, named, [&](int32_t type, int16_t id) {
    return (type == kPref && id == 0) || (type == kWins && id >= 0 && id < kNumGameTypes) ||
           (type == kPlyr && noPlayer);
  }, &sound);
  std::set<Key> playersName;
  for (const KeyFileRecord& r : sound) {
    if (r.type != kPlyr) continue;
    const int16_t saveID = int16_t(KeyFileCodec::GetU16(r.bytes + PlayerCodec::kSaveIDAt));
    const int16_t undoID = int16_t(KeyFileCodec::GetU16(r.bytes + PlayerCodec::kUndoIDAt));
    if (saveID != -1) playersName.insert(Key(kSave, saveID));
    if (undoID != -1) playersName.insert({Key(kUndh, undoID), Key(kUndm, undoID)});
  }
  TakeBackMisfiled(&plan, misfiled, named, [&](int32_t type, int16_t id) {
    return playersName.count(Key(type, id)) > 0;
  }, &sound);

  std::map<Key, KeyFileRecord*> byKey;
  for (KeyFileRecord& r : sound) byKey.emplace(Key(r.type, r.id), &r);
  auto find = [&](int32_t type, int16_t id) -> KeyFileRecord* {
    const auto found = byKey.find(Key(type, id));
    return found == byKey.end() ? nullptr : found->second;
  };

  // The deals and histories the players take up.
  std::set<int16_t> deals, histories;
  int16_t players = 0;
  for (KeyFileRecord& r : sound) {
    if (r.type != kPlyr) continue;
    ++players;
    const int16_t saveID = int16_t(KeyFileCodec::GetU16(r.bytes + PlayerCodec::kSaveIDAt));
    const int16_t undoID = int16_t(KeyFileCodec::GetU16(r.bytes + PlayerCodec::kUndoIDAt));
    const KeyFileRecord* deal = saveID != -1 ? find(kSave, saveID) : nullptr;
    uint32_t dealSeed = 0;  // a player without a deal replays a history over none
    if (deal) dealSeed = KeyFileCodec::GetU32(deal->bytes + SavedGameCodec::kSeedAt);
    const KeyFileRecord* header = undoID != -1 ? find(kUndh, undoID) : nullptr;
    KeyFileRecord* moves = undoID != -1 ? find(kUndm, undoID) : nullptr;
    // The loader takes up the moves the header counts, and no more.
    bool cut = false;
    if (header && moves && header->size == uint32_t(UndoCodec::kHeaderSize)) {
      const int64_t counted = UndoCodec::MovesSizeFor(UndoCodec::DecodeHeader(header->bytes));
      cut = counted > 0 && int64_t(moves->size) > counted;
      if (cut) moves->size = uint32_t(counted);
    }
    const bool history =
        header && moves && !UndoCodec::CheckStored(header->bytes, header->size, moves->bytes, moves->size, dealSeed);
    if (deal) deals.insert(saveID);
    if (history) histories.insert(undoID);

    const bool dealLost = saveID != -1 && !deal, historyLost = undoID != -1 && !history;
    if (history && cut) plan.lostPiece[kMovesPastTheCount] = true;  // what the loader never reads
    if (!dealLost && !historyLost) continue;
    plan.lost[kStoredDeal] = plan.lost[kStoredDeal] || dealLost;
    plan.lost[kStoredHistory] = plan.lost[kStoredHistory] || historyLost;
    uint8_t* mended = Mend(&plan, r);
    if (dealLost) KeyFileCodec::PutU16(mended + PlayerCodec::kSaveIDAt, uint16_t(-1));
    if (historyLost) KeyFileCodec::PutU16(mended + PlayerCodec::kUndoIDAt, uint16_t(-1));
    r.bytes = mended;
  }

  // The preferences count only what is carried over.  Players they count
  // that the file no longer holds were replaced by new ones: their
  // statistics are lost.  A background list they count entries of is one
  // the file held: every save that counts its entries writes it.
  for (KeyFileRecord& r : sound) {
    if (r.type != kPref || r.id != 0) continue;
    std::unique_ptr<PrefsData> prefs(new PrefsData);
    PrefsCodec::Decode(r.bytes, prefs.get());
    PrefsCodec::Sanitize(prefs.get());
    const int16_t counted[kBackgroundListCount] = {prefs->numPictureEntries, prefs->numPatternEntries,
                                                   prefs->numGradientEntries};
    uint8_t* mended = nullptr;
    if (prefs->numPlayers > players) {
      plan.lost[kStoredPlayer] = true;
      mended = Mend(&plan, r);
      KeyFileCodec::PutU16(mended + PrefsCodec::kNumPlayersAt, uint16_t(players));
    }
    for (int list = 0; list < kBackgroundListCount; ++list) {
      const int32_t type = kBackgroundListTypes[list];
      if (counted[list] <= 0 || std::any_of(sound.begin(), sound.end(), [type](const KeyFileRecord& s) {
            return s.type == type && s.id == 0;
          }))
        continue;
      plan.Lose(type, 0);
      if (!mended) mended = Mend(&plan, r);
      KeyFileCodec::PutU16(mended + kBackgroundCountAt[list], 0);
    }
    if (mended) r.bytes = mended;
  }

  // A deal or history no player takes up: the player's own, when that
  // player is lost or no longer names it, else one no player names.
  for (const KeyFileRecord& r : sound) {
    const std::set<int16_t>* takenUp =
        r.type == kSave ? &deals : r.type == kUndh || r.type == kUndm ? &histories : nullptr;
    if (takenUp && !takenUp->count(r.id)) {
      if (plan.lost[kStoredPlayer] || playersName.count(Key(r.type, r.id)))
        plan.lost[PartOf(r.type)] = true;
      else
        plan.lostPiece[r.type == kSave ? kDealNoPlayerNames : kHistoryNoPlayerNames] = true;
      continue;
    }
    plan.records.push_back(r);
  }

  // Every save writes the settings with the won-deal lists, and with the
  // background lists: a file holding either without the settings has lost
  // them.
  const bool listsHeld = std::any_of(named.begin(), named.end(), [](const Key& k) {
    return k.first == kWins || PartOf(k.first) == kStoredBackgrounds;
  });
  if (listsHeld && !plan.Carries(kPref, 0)) plan.lost[kStoredSettings] = true;
  // Every save writes the won-deal lists of all game types: a file holding
  // some of them has lost those it does not hold.  Not so the lists after
  // the last one held, where those held are the first ones and the index
  // holds together with nothing but entries a save writes: a build that
  // wrote the lists one by one into the file itself left that when stopped
  // part-way through the first save of the lists, and the lists after were
  // never in the file (the game builds them from their defaults, as it did
  // then).
  int16_t held = 0;  // the lists 0 .. held - 1 are named, one after another
  while (held < kNumGameTypes && named.count(Key(kWins, held))) ++held;
  const bool othersHeld = std::any_of(named.begin(), named.end(), [held](const Key& k) {
    return IsWonDealList(k.first, k.second) && k.second >= held;
  });
  const int16_t lostFrom = everyEntryWritten && !othersHeld ? held : int16_t(kNumGameTypes);
  const bool wonDealsHeld = held > 0 || othersHeld;
  for (int16_t t = 0; wonDealsHeld && t < lostFrom; ++t)
    if (!plan.Carries(kWins, t)) plan.Lose(kWins, t);
  return plan;
}

bool SalvagePlan::Carries(int32_t type, int16_t id) const {
  return std::any_of(records.begin(), records.end(), [&](const KeyFileRecord& r) { return r.type == type && r.id == id; });
}

void SalvagePlan::Lose(int32_t type, int16_t id) {
  lost[PartOf(type)] = true;
  if (IsWonDealList(type, id)) lostWonDeals[id] = true;
  if (IsBackgroundList(type, id)) lostBackgroundLists[BackgroundListOf(type)] = true;
}

bool SalvagePlan::Carries(int part) const {
  return std::any_of(records.begin(), records.end(), [part](const KeyFileRecord& r) { return PartOf(r.type) == part; });
}

std::vector<KeyFileRecord> RecordsOf(const KeyFileSalvage& scan) {
  std::vector<KeyFileRecord> records;
  for (const Entry& e : scan.entries) records.push_back(KeyFileRecord{e.type, e.id, scan.Bytes(e), e.size});
  return records;
}

}  // namespace

const char* CheckStoredRecord(int32_t type, int16_t id, const uint8_t* bytes, uint32_t size) {
  if (type == kPref) return id == 0 ? PrefsCodec::Check(bytes, size) : nullptr;
  if (type == kWins) return id >= 0 && id < kNumGameTypes ? PrefsCodec::CheckWins(bytes, size) : nullptr;
  if (type == kPlyr) return PlayerCodec::Check(bytes, size);
  if (type == kSave) return SavedGameCodec::Check(bytes, size);
  return nullptr;
}

namespace {

// A damaged file as the salvage reads it, and what a new file made of it
// would hold.  The plan points into the scan's bytes.
struct SalvageRead {
  KeyFileSalvage scan;
  SalvagePlan plan;
};

// The deal and history a sound player record names, added to `keys`.
void AddWhatThePlayerNames(const uint8_t* bytes, uint32_t size, std::set<Key>* keys) {
  if (PlayerCodec::Check(bytes, size)) return;
  const int16_t saveID = int16_t(KeyFileCodec::GetU16(bytes + PlayerCodec::kSaveIDAt));
  const int16_t undoID = int16_t(KeyFileCodec::GetU16(bytes + PlayerCodec::kUndoIDAt));
  if (saveID != -1) keys->insert(Key(kSave, saveID));
  if (undoID != -1) keys->insert({Key(kUndh, undoID), Key(kUndm, undoID)});
}

// Takes back from the spare bytes past the index what a damaged count left
// out of it, and only that: a record a save writes that the entries counted
// lack (the settings, a game's list of won deals, a background list, a
// player where none is counted), and a deal or history a player names.
// Where the count leaves nothing out, the spare bytes mean nothing: stale
// entries there, of records a later save replaced or dropped, never come
// back.  The guesses are taken in index order, where a player comes before
// its deal and history.
void TakeWhatTheCountLeftOut(KeyFileSalvage* scan) {
  // The keys the index names, in any letter case: a record misfiled there
  // is not missing.
  std::set<std::pair<uint32_t, int16_t>> named;
  for (const std::vector<Entry>* entries : {&scan->entries, &scan->lost})
    for (const Entry& e : *entries) named.emplace(FoldCase(e.type), e.id);
  auto missing = [&](int32_t type, int16_t id) { return !named.count({FoldCase(type), id}); };
  bool playerMissing = std::none_of(named.begin(), named.end(), [](const std::pair<uint32_t, int16_t>& k) {
    return k.first == FoldCase(kPlyr);
  });
  std::set<Key> playersName;
  for (const Entry& e : scan->entries)
    if (e.type == kPlyr) AddWhatThePlayerNames(scan->Bytes(e), e.size, &playersName);
  TakeGuessedEntries(scan, [&](const Entry& e) {
    if (e.type == kPlyr) {
      // The first one: the nearest to the entries counted.
      if (!playerMissing) return false;
      playerMissing = false;
      AddWhatThePlayerNames(scan->Bytes(e), e.size, &playersName);
      return true;
    }
    const bool savedEveryTime =
        (e.type == kPref && e.id == 0) || IsWonDealList(e.type, e.id) || IsBackgroundList(e.type, e.id);
    return (savedEveryTime || playersName.count(Key(e.type, e.id))) && missing(e.type, e.id);
  });
}

SalvagePlan PlanFrom(KeyFileSalvage* scan) {
  TakeWhatTheCountLeftOut(scan);
  const bool everyEntryWritten =
      scan->passedOver == 0 && scan->lost.empty() &&
      std::all_of(scan->entries.begin(), scan->entries.end(), [](const Entry& e) { return WrittenBySave(e.type, e.id); });
  return PlanSalvage(RecordsOf(*scan), scan->lost, everyEntryWritten);
}

bool ReadAndPlan(const char* path, SalvageRead* read) {
  if (ReadKeyFileSalvage(path, IsOursInAnyCase, &read->scan) != 0) return false;
  read->plan = PlanFrom(&read->scan);
  if (read->plan.records.empty()) {
    // A damaged version number can put the index where it is not.
    KeyFileSalvage other = read->scan;
    ReadOtherLayout(&other);
    SalvagePlan second = PlanFrom(&other);
    if (!second.records.empty()) {
      // The plan points into the bytes, which move along with them.
      read->scan = std::move(other);
      read->plan = std::move(second);
    }
  }
  return true;
}

void Summarize(const SalvageRead& read, PrefsSalvage* salvage) {
  const SalvagePlan& plan = read.plan;
  salvage->nothingRead = read.scan.NothingRead() && !read.scan.HeldNothing();
  for (int part = 0; part < kStoredPartCount; ++part) {
    salvage->kept[part] = plan.Carries(part) && !plan.lost[part];
    salvage->lost[part] = plan.lost[part];
  }
  std::copy(std::begin(plan.lostPiece), std::end(plan.lostPiece), salvage->lostPiece);
  std::copy(std::begin(plan.lostWonDeals), std::end(plan.lostWonDeals), salvage->lostWonDeals);
  std::copy(std::begin(plan.lostBackgroundLists), std::end(plan.lostBackgroundLists), salvage->lostBackgroundLists);
}

// The new file's records: those carried over, and the stand-ins for what
// every save writes that they lack.  The stand-in settings count the
// players carried over; `settings` holds their bytes.
std::vector<KeyFileRecord> WithStandIns(const SalvagePlan& plan, const PrefsStandIns* standIns,
                                        std::vector<uint8_t>* settings) {
  std::vector<KeyFileRecord> records = plan.records;
  if (!standIns) return records;
  if (!plan.Carries(kPref, 0) && standIns->settings.size() == size_t(kPrefsRecordSize)) {
    *settings = standIns->settings;
    const auto players = std::count_if(records.begin(), records.end(), [](const KeyFileRecord& r) {
      return r.type == kPlyr;
    });
    KeyFileCodec::PutU16(settings->data() + PrefsCodec::kNumPlayersAt, uint16_t(players));
    records.push_back(KeyFileRecord{kPref, 0, settings->data(), uint32_t(settings->size())});
  }
  for (int16_t t = 0; t < kNumGameTypes; ++t) {
    const std::vector<uint8_t>& list = standIns->wonDeals[t];
    if (!plan.Carries(kWins, t) && !list.empty())
      records.push_back(KeyFileRecord{kWins, t, list.data(), uint32_t(list.size())});
  }
  return records;
}

}  // namespace

bool PlanPrefsSalvage(const char* path, PrefsSalvage* salvage, KeyFileSalvage* read) {
  SalvageRead salvageRead;
  if (!ReadAndPlan(path, &salvageRead)) return false;
  Summarize(salvageRead, salvage);
  if (read) *read = std::move(salvageRead.scan);
  return true;
}

bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage, const PrefsStandIns* standIns) {
  SalvageRead read;
  if (!ReadAndPlan(path, &read)) return false;
  if (KeepDamagedCopy(path, read.scan.file, &salvage->copyPath) != 0) return false;
  Summarize(read, salvage);
  std::vector<uint8_t> settings;
  return WriteKeyFile(path, WithStandIns(read.plan, standIns, &settings)) == 0;
}

StoredRecordsFound FindRecordsTheLoadersDrop(WIBKeyFile* file) {
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<Entry> entries;
  Entry entry;
  bool everyEntryWritten = true;
  for (uint32_t n = 0; file->GetIndEntry(n, &entry) == 0; ++n) {
    everyEntryWritten = everyEntryWritten && WrittenBySave(entry.type, entry.id);
    if (!IsOursInAnyCase(entry.type)) continue;
    std::vector<uint8_t> bytes(entry.size);
    if (file->Read(entry.type, entry.id, bytes.data()) != 0) return StoredRecordsFound::kUnreadable;
    blocks.push_back(std::move(bytes));
    entries.push_back(entry);
  }
  std::vector<KeyFileRecord> records;
  for (size_t i = 0; i < entries.size(); ++i)
    records.push_back(KeyFileRecord{entries[i].type, entries[i].id, blocks[i].data(), entries[i].size});
  return PlanSalvage(records, {}, everyEntryWritten).ChangesSomething() ? StoredRecordsFound::kSomeDropped
                                                                         : StoredRecordsFound::kAllTakenUp;
}

namespace {

std::string Text(int32_t id) { return StringText(id); }

// The name of a lost part: where only some of its lists are lost, those.
std::string LostPartName(const PrefsSalvage& salvage, int part) {
  if (part == kStoredWonDeals) {
    const auto lists = std::count(std::begin(salvage.lostWonDeals), std::end(salvage.lostWonDeals), true);
    if (lists == 1) {
      const auto game = std::find(std::begin(salvage.lostWonDeals), std::end(salvage.lostWonDeals), true) -
                        std::begin(salvage.lostWonDeals);
      const char* name = nullptr;
      if (GetMenuText(kFirstGameCommand + int32_t(game), &name) && name)
        return Text(kOneWonDealListOf) + " " + name;
    } else if (lists > 1 && lists < kNumGameTypes) {
      return std::to_string(lists) + " " + Text(kSomeWonDealLists);
    }
  }
  if (part == kStoredBackgrounds) {
    const auto lists = std::count(std::begin(salvage.lostBackgroundLists), std::end(salvage.lostBackgroundLists), true);
    if (lists > 0 && lists < kBackgroundListCount) {
      std::string names;
      for (int list = 0; list < kBackgroundListCount; ++list)
        if (salvage.lostBackgroundLists[list])
          names += (names.empty() ? "" : ", ") + Text(kFirstBackgroundListName + list);
      return names;
    }
  }
  return Text(kFirstPartName + part);
}

// Names after one another; "nothing" for none.
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? Text(kNothingWord) : text;
}

}  // namespace

std::string KeptPartsText(const PrefsSalvage& salvage) {
  std::vector<std::string> names;
  for (int part = 0; part < kStoredPartCount; ++part)
    if (salvage.kept[part]) names.push_back(Text(kFirstPartName + part));
  return Listed(names);
}

std::string LostPartsText(const PrefsSalvage& salvage) {
  if (salvage.nothingRead) return Text(kCannotBeToldWord);
  std::vector<std::string> names;
  for (int part = 0; part < kStoredPartCount; ++part)
    if (salvage.lost[part]) names.push_back(LostPartName(salvage, part));
  for (int piece = 0; piece < kLostPieceCount; ++piece)
    if (salvage.lostPiece[piece]) names.push_back(Text(kFirstPieceName + piece));
  return Listed(names);
}

std::string DamagedPrefsMessage(const PrefsSalvage& salvage) {
  // The path as a person writes it: the per-user folder's "/./" is noise.
  std::string copy = salvage.copyPath;
  for (size_t at; (at = copy.find("/./")) != std::string::npos;) copy.erase(at, 2);
  return std::string(StringText(kDamagedMessage)) + "\n" + copy + "\n\n" + StringText(kNewFileMessage) + "\n" +
         StringText(kKeptWord) + " " + KeptPartsText(salvage) + ".\n" + StringText(kLostWord) + " " +
         LostPartsText(salvage) + ".";
}
