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
// for what cannot be told.
enum : int32_t {
  kDamagedMessage = 1007,
  kKeptWord = 840,
  kLostWord = 841,
  kNothingWord = 842,
  kFirstPartName = 843,
  kNewFileMessage = 849,
  kCannotBeToldWord = 850,
  kFirstPieceName = 851,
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
  bool misfiled = false;  // a record the game reads was found under a type in another case

  bool LosesSomething() const {
    return std::find(std::begin(lost), std::end(lost), true) != std::end(lost) ||
           std::find(std::begin(lostPiece), std::end(lostPiece), true) != std::end(lostPiece);
  }
  // What the game would not take up as it stands: something lost or misfiled.
  bool ChangesSomething() const { return misfiled || LosesSomething(); }
  // Whether the new file holds a record of the part.
  bool Carries(int part) const;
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
  plan->lost[PartOf(r.type)] = true;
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
      plan->lost[PartOf(key.first)] = true;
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
// players carried over.  A part is lost when the file held something of it
// that is not carried over whole, or when a player (or the preferences'
// count of players) named what the file lacks.
SalvagePlan PlanSalvage(const std::vector<KeyFileRecord>& stored, const std::vector<KeyFileCodec::Entry>& unread) {
  SalvagePlan plan;
  std::set<Key> named;                // the keys of ours the file names
  std::map<Key, Misfiled> misfiled;  // by the key of ours they may stand for
  for (const KeyFileCodec::Entry& e : unread) {
    if (IsOurs(e.type)) {
      named.emplace(e.type, e.id);
      plan.lost[PartOf(e.type)] = true;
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
  std::vector<int16_t> deals, histories;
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
    if (deal) deals.push_back(saveID);
    if (history) histories.push_back(undoID);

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

  // Players the preferences count that the file no longer holds were
  // replaced by new ones: their statistics are lost.
  for (KeyFileRecord& r : sound) {
    if (r.type != kPref || r.id != 0) continue;
    std::unique_ptr<PrefsData> prefs(new PrefsData);
    PrefsCodec::Decode(r.bytes, prefs.get());
    PrefsCodec::Sanitize(prefs.get());
    if (prefs->numPlayers <= players) continue;
    plan.lost[kStoredPlayer] = true;
    uint8_t* mended = Mend(&plan, r);
    KeyFileCodec::PutU16(mended + PrefsCodec::kNumPlayersAt, uint16_t(players));
    r.bytes = mended;
  }

  // A deal or history no player takes up: the player's own, when that
  // player is lost or no longer names it, else one no player names.
  for (const KeyFileRecord& r : sound) {
    const std::vector<int16_t>* takenUp =
        r.type == kSave ? &deals : r.type == kUndh || r.type == kUndm ? &histories : nullptr;
    if (takenUp && std::find(takenUp->begin(), takenUp->end(), r.id) == takenUp->end()) {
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
  const bool settings = std::any_of(plan.records.begin(), plan.records.end(), [](const KeyFileRecord& r) {
    return r.type == kPref && r.id == 0;
  });
  if (listsHeld && !settings) plan.lost[kStoredSettings] = true;
  return plan;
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

bool ReadAndPlan(const char* path, SalvageRead* read) {
  if (ReadKeyFileSalvage(path, IsOursInAnyCase, &read->scan) != 0) return false;
  read->plan = PlanSalvage(RecordsOf(read->scan), read->scan.lost);
  if (read->plan.records.empty()) {
    // A damaged version number can put the index where it is not.
    KeyFileSalvage other = read->scan;
    ReadOtherLayout(&other);
    SalvagePlan second = PlanSalvage(RecordsOf(other), other.lost);
    if (!second.records.empty()) {
      // The plan points into the bytes, which move along with them.
      read->scan = std::move(other);
      read->plan = std::move(second);
    }
  }
  return true;
}

void Summarize(const SalvageRead& read, PrefsSalvage* salvage) {
  salvage->nothingRead = read.scan.NothingRead() && !read.scan.HeldNothing();
  for (int part = 0; part < kStoredPartCount; ++part) {
    salvage->kept[part] = read.plan.Carries(part) && !read.plan.lost[part];
    salvage->lost[part] = read.plan.lost[part];
  }
  std::copy(std::begin(read.plan.lostPiece), std::end(read.plan.lostPiece), salvage->lostPiece);
}

}  // namespace

bool PlanPrefsSalvage(const char* path, PrefsSalvage* salvage, KeyFileSalvage* read) {
  SalvageRead salvageRead;
  if (!ReadAndPlan(path, &salvageRead)) return false;
  Summarize(salvageRead, salvage);
  if (read) *read = std::move(salvageRead.scan);
  return true;
}

bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage) {
  SalvageRead read;
  if (!ReadAndPlan(path, &read)) return false;
  if (KeepDamagedCopy(path, read.scan.file, &salvage->copyPath) != 0) return false;
  Summarize(read, salvage);
  return WriteKeyFile(path, read.plan.records) == 0;
}

StoredRecordsFound FindRecordsTheLoadersDrop(WIBKeyFile* file) {
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<Entry> entries;
  Entry entry;
  for (uint32_t n = 0; file->GetIndEntry(n, &entry) == 0; ++n) {
    if (!IsOursInAnyCase(entry.type)) continue;
    std::vector<uint8_t> bytes(entry.size);
    if (file->Read(entry.type, entry.id, bytes.data()) != 0) return StoredRecordsFound::kUnreadable;
    blocks.push_back(std::move(bytes));
    entries.push_back(entry);
  }
  std::vector<KeyFileRecord> records;
  for (size_t i = 0; i < entries.size(); ++i)
    records.push_back(KeyFileRecord{entries[i].type, entries[i].id, blocks[i].data(), entries[i].size});
  return PlanSalvage(records, {}).ChangesSomething() ? StoredRecordsFound::kSomeDropped
                                                      : StoredRecordsFound::kAllTakenUp;
}

namespace {

// The names of the parts marked, and of the pieces when given, after one
// another; "nothing" for none.
std::string ListOf(const bool* parts, const bool* pieces) {
  std::string text;
  auto add = [&](int32_t name) { text += (text.empty() ? "" : ", ") + std::string(StringText(name)); };
  for (int part = 0; part < kStoredPartCount; ++part)
    if (parts[part]) add(kFirstPartName + part);
  for (int piece = 0; pieces && piece < kLostPieceCount; ++piece)
    if (pieces[piece]) add(kFirstPieceName + piece);
  return text.empty() ? std::string(StringText(kNothingWord)) : text;
}

}  // namespace

std::string KeptPartsText(const PrefsSalvage& salvage) { return ListOf(salvage.kept, nullptr); }

std::string LostPartsText(const PrefsSalvage& salvage) {
  return salvage.nothingRead ? std::string(StringText(kCannotBeToldWord)) : ListOf(salvage.lost, salvage.lostPiece);
}

std::string DamagedPrefsMessage(const PrefsSalvage& salvage) {
  // The path as a person writes it: the per-user folder's "/./" is noise.
  std::string copy = salvage.copyPath;
  for (size_t at; (at = copy.find("/./")) != std::string::npos;) copy.erase(at, 2);
  return std::string(StringText(kDamagedMessage)) + "\n" + copy + "\n\n" + StringText(kNewFileMessage) + "\n" +
         StringText(kKeptWord) + " " + KeptPartsText(salvage) + ".\n" + StringText(kLostWord) + " " +
         LostPartsText(salvage) + ".";
}
