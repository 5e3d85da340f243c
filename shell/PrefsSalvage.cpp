#include "shell/PrefsSalvage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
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
// one, 843 + part names a part, and 850 stands for what cannot be told.
enum : int32_t {
  kDamagedMessage = 1007,
  kKeptWord = 840,
  kLostWord = 841,
  kNothingWord = 842,
  kFirstPartName = 843,
  kNewFileMessage = 849,
  kCannotBeToldWord = 850,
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

// The check the record's loader makes before it takes the record up.  A
// history is judged with the player naming it (UndoCodec::CheckStored);
// the background lists, and the settings and won-deal lists under ids no
// loader reads, are never read back.
const char* CheckRecord(const KeyFileRecord& r) {
  if (r.type == kPref) return r.id == 0 ? PrefsCodec::Check(r.bytes, r.size) : nullptr;
  if (r.type == kWins) return r.id >= 0 && r.id < kNumGameTypes ? PrefsCodec::CheckWins(r.bytes, r.size) : nullptr;
  if (r.type == kPlyr) return PlayerCodec::Check(r.bytes, r.size);
  if (r.type == kSave) return SavedGameCodec::Check(r.bytes, r.size);
  return nullptr;
}

// What a new file made of the records of a file holds, and what it loses.
struct SalvagePlan {
  std::vector<KeyFileRecord> records;
  std::vector<std::unique_ptr<uint8_t[]>> mended;  // the bytes of records carried over with a change
  bool held[kStoredPartCount] = {};
  bool lost[kStoredPartCount] = {};

  bool LosesSomething() const { return std::find(std::begin(lost), std::end(lost), true) != std::end(lost); }
};

// A copy of the record's bytes, kept with the plan, for a change to it.
uint8_t* Mend(SalvagePlan* plan, const KeyFileRecord& r) {
  plan->mended.emplace_back(new uint8_t[r.size]);
  std::copy(r.bytes, r.bytes + r.size, plan->mended.back().get());
  return plan->mended.back().get();
}

// Every record the game takes up, from records that are ours and lost
// (the types of records the file held but that cannot be read): each one
// passing its own check; a deal or a history only while a player names it,
// a history only whole and made over that player's deal.  A player whose
// deal or history is not carried over then names none, and the
// preferences count only the players carried over.  A part is lost when
// the file held something of it that is not carried over, or when a player
// (or the preferences' count of players) named what the file lacks.
SalvagePlan PlanSalvage(const std::vector<KeyFileRecord>& stored, const std::vector<int32_t>& lostTypes) {
  SalvagePlan plan;
  for (int32_t type : lostTypes) plan.held[PartOf(type)] = plan.lost[PartOf(type)] = true;
  std::vector<KeyFileRecord> sound;
  for (const KeyFileRecord& r : stored) {
    plan.held[PartOf(r.type)] = true;
    if (CheckRecord(r)) {
      plan.lost[PartOf(r.type)] = true;
      continue;
    }
    sound.push_back(r);
  }
  auto find = [&](int32_t type, int16_t id) -> const KeyFileRecord* {
    for (const KeyFileRecord& r : sound)
      if (r.type == type && r.id == id) return &r;
    return nullptr;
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
    const KeyFileRecord* moves = undoID != -1 ? find(kUndm, undoID) : nullptr;
    const bool history =
        header && moves && !UndoCodec::CheckStored(header->bytes, header->size, moves->bytes, moves->size, dealSeed);
    if (deal) deals.push_back(saveID);
    if (history) histories.push_back(undoID);

    const bool dealLost = saveID != -1 && !deal, historyLost = undoID != -1 && !history;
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

  for (const KeyFileRecord& r : sound) {
    const std::vector<int16_t>* takenUp =
        r.type == kSave ? &deals : r.type == kUndh || r.type == kUndm ? &histories : nullptr;
    if (takenUp && std::find(takenUp->begin(), takenUp->end(), r.id) == takenUp->end()) {
      plan.lost[PartOf(r.type)] = true;
      continue;
    }
    plan.records.push_back(r);
  }
  return plan;
}

std::vector<KeyFileRecord> RecordsOf(const KeyFileSalvage& scan) {
  std::vector<KeyFileRecord> records;
  for (const Entry& e : scan.entries) records.push_back(KeyFileRecord{e.type, e.id, scan.Bytes(e), e.size});
  return records;
}

std::vector<int32_t> LostTypesOf(const KeyFileSalvage& scan) {
  std::vector<int32_t> types;
  for (const Entry& e : scan.lost) types.push_back(e.type);
  return types;
}

}  // namespace

bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage) {
  KeyFileSalvage scan;
  if (ReadKeyFileSalvage(path, IsOurs, &scan) != 0) return false;
  if (KeepDamagedCopy(path, scan.file, &salvage->copyPath) != 0) return false;
  SalvagePlan plan = PlanSalvage(RecordsOf(scan), LostTypesOf(scan));
  if (plan.records.empty()) {
    // A damaged version number can put the index where it is not.
    KeyFileSalvage other = scan;
    ReadOtherLayout(&other);
    SalvagePlan second = PlanSalvage(RecordsOf(other), LostTypesOf(other));
    if (!second.records.empty()) {
      // The plan points into the bytes, which move along with them.
      scan = std::move(other);
      plan = std::move(second);
    }
  }
  salvage->nothingRead = scan.NothingRead();
  for (int part = 0; part < kStoredPartCount; ++part) {
    salvage->kept[part] = plan.held[part] && !plan.lost[part];
    salvage->lost[part] = plan.lost[part];
  }
  return WriteKeyFile(path, plan.records) == 0;
}

StoredRecordsFound FindRecordsTheLoadersDrop(WIBKeyFile* file) {
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<Entry> entries;
  Entry entry;
  for (uint32_t n = 0; file->GetIndEntry(n, &entry) == 0; ++n) {
    if (!IsOurs(entry.type)) continue;
    std::vector<uint8_t> bytes(entry.size);
    if (file->Read(entry.type, entry.id, bytes.data()) != 0) return StoredRecordsFound::kUnreadable;
    blocks.push_back(std::move(bytes));
    entries.push_back(entry);
  }
  std::vector<KeyFileRecord> records;
  for (size_t i = 0; i < entries.size(); ++i)
    records.push_back(KeyFileRecord{entries[i].type, entries[i].id, blocks[i].data(), entries[i].size});
  return PlanSalvage(records, {}).LosesSomething() ? StoredRecordsFound::kSomeDropped
                                                    : StoredRecordsFound::kAllTakenUp;
}

std::string DamagedPrefsMessage(const PrefsSalvage& salvage) {
  auto list = [&](const bool* parts) {
    std::string text;
    for (int part = 0; part < kStoredPartCount; ++part) {
      if (!parts[part]) continue;
      if (!text.empty()) text += ", ";
      text += StringText(kFirstPartName + part);
    }
    return text.empty() ? std::string(StringText(kNothingWord)) : text;
  };
  const std::string lost = salvage.nothingRead ? std::string(StringText(kCannotBeToldWord)) : list(salvage.lost);
  // The path as a person writes it: the per-user folder's "/./" is noise.
  std::string copy = salvage.copyPath;
  for (size_t at; (at = copy.find("/./")) != std::string::npos;) copy.erase(at, 2);
  return std::string(StringText(kDamagedMessage)) + "\n" + copy + "\n\n" + StringText(kNewFileMessage) + "\n" +
         StringText(kKeptWord) + " " + list(salvage.kept) + ".\n" + StringText(kLostWord) + " " + lost + ".";
}
