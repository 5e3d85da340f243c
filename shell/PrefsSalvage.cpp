#include "shell/PrefsSalvage.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
#include "framework/KeyFileSalvage.h"
#include "framework/WIBKeyFile.h"
#include "shell/BackgroundCatalogueCodec.h"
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
// one, and 843 + part names a part.
enum : int32_t {
  kDamagedMessage = 1007,
  kKeptWord = 840,
  kLostWord = 841,
  kNothingWord = 842,
  kFirstPartName = 843,
  kNewFileMessage = 849,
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

bool SameKey(const Entry& a, const Entry& b) { return a.type == b.type && a.id == b.id; }

}  // namespace

const char* CheckStoredRecord(int32_t type, const uint8_t* bytes, uint32_t size) {
  if (type == kPref) {
    if (size != uint32_t(kPrefsRecordSize)) return "preferences record of the wrong size";
    if (KeyFileCodec::GetU16(bytes) != kPrefsVersion) return "preferences record of another version";
    return nullptr;
  }
  if (type == kPlyr) return size == uint32_t(kPlayerRecordSize) ? nullptr : "player record of the wrong size";
  if (type == kWins) {
    std::unique_ptr<uint32_t[]> list(PrefsCodec::DecodeWins(bytes, int32_t(size)));
    return list ? nullptr : "won-deal list too short";
  }
  if (type == kSave) {
    if (size != uint32_t(kSavedGameRecordSize)) return "saved deal of the wrong size";
    CSavedGame saved;
    SavedGameCodec::Decode(bytes, &saved);
    if (saved.gameType < 0 || saved.gameType >= kNumGameTypes) return "saved deal of an unknown game type";
    return CheckSavedDeal(saved);
  }
  if (type == kUndh) return size == uint32_t(UndoCodec::kHeaderSize) ? nullptr : "undo header of the wrong size";
  if (type == kUndm)
    return size >= uint32_t(UndoCodec::kRecordSize) && size % UndoCodec::kRecordSize == 0
               ? nullptr
               : "undo moves of the wrong size";
  if (PartOf(type) == kStoredBackgrounds)
    return size % BGInfoCodec::kSize == 0 ? nullptr : "background list of the wrong size";
  return "not a record of the player's data";
}

const char* CheckStoredHistory(const uint8_t* header, uint32_t headerSize, const uint8_t* moves,
                               uint32_t movesSize) {
  if (headerSize != uint32_t(UndoCodec::kHeaderSize)) return "undo header of the wrong size";
  return UndoCodec::CheckMoves(UndoCodec::DecodeHeader(header), moves, movesSize);
}

namespace {

// Marks the entries whose records share a byte with another's: the two
// cannot both be right, and nothing tells which one is.
std::vector<bool> SharedBytes(const std::vector<Entry>& entries) {
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].offset < entries[b].offset; });
  // In offset order, a record that starts before the furthest end met so
  // far shares bytes with the record that reaches there.
  std::vector<bool> shared(entries.size(), false);
  uint64_t furthest = 0;
  size_t reaching = 0;
  for (size_t i : order) {
    const Entry& e = entries[i];
    if (e.offset < furthest) shared[i] = shared[reaching] = true;
    if (uint64_t(e.offset) + e.size > furthest) {
      furthest = uint64_t(e.offset) + e.size;
      reaching = i;
    }
  }
  return shared;
}

struct MendedPlayer {
  int16_t id;
  std::unique_ptr<uint8_t[]> bytes;
};

// What a new file made of a damaged one holds, and what it loses.
struct SalvagePlan {
  std::vector<KeyFileRecord> records;
  // Players carried over without the deal or history they named.
  std::vector<MendedPlayer> mendedPlayers;
  bool kept[kStoredPartCount] = {};
  bool lost[kStoredPartCount] = {};

  bool LosesSomething() const { return std::find(std::begin(lost), std::end(lost), true) != std::end(lost); }
};

// Every record the loaders would take up: sound on its own, sharing no byte
// with another and under a key of its own; a deal or a history only while a
// player names it, a history only whole and made over that player's deal.
// A player whose deal or history is not carried over then names none.
// A part is lost when the file held something of it that is not carried
// over, or when a player named a deal or history the file lacks.
SalvagePlan PlanSalvage(const KeyFileSalvage& scan) {
  SalvagePlan plan;
  for (const Entry& e : scan.outside)
    if (PartOf(e.type) >= 0) plan.lost[PartOf(e.type)] = true;

  const std::vector<bool> shared = SharedBytes(scan.entries);
  std::vector<Entry> sound;
  for (size_t i = 0; i < scan.entries.size(); ++i) {
    const Entry& entry = scan.entries[i];
    const int part = PartOf(entry.type);
    if (part < 0) continue;
    const bool again = std::any_of(sound.begin(), sound.end(), [&](const Entry& e) { return SameKey(e, entry); });
    if (shared[i] || again || CheckStoredRecord(entry.type, scan.Bytes(entry), entry.size)) {
      plan.lost[part] = true;
      continue;
    }
    sound.push_back(entry);
  }
  auto find = [&](int32_t type, int16_t id) -> const Entry* {
    for (const Entry& e : sound)
      if (e.type == type && e.id == id) return &e;
    return nullptr;
  };

  // The deals and histories the players take up.
  std::vector<int16_t> deals, histories;
  for (const Entry& e : sound) {
    if (e.type != kPlyr) continue;
    const uint8_t* bytes = scan.Bytes(e);
    const int16_t saveID = int16_t(KeyFileCodec::GetU16(bytes + PlayerCodec::kSaveIDAt));
    const int16_t undoID = int16_t(KeyFileCodec::GetU16(bytes + PlayerCodec::kUndoIDAt));
    const Entry* deal = saveID != -1 ? find(kSave, saveID) : nullptr;
    uint32_t dealSeed = 0;  // a player without a deal replays a history over none
    if (deal) {
      CSavedGame saved;
      SavedGameCodec::Decode(scan.Bytes(*deal), &saved);
      dealSeed = saved.seed;
    }
    const Entry* header = undoID != -1 ? find(kUndh, undoID) : nullptr;
    const Entry* moves = undoID != -1 ? find(kUndm, undoID) : nullptr;
    bool history = header && moves &&
                   !CheckStoredHistory(scan.Bytes(*header), header->size, scan.Bytes(*moves), moves->size);
    uint32_t historySeed = 0;
    if (history && UndoCodec::SeedOfDealRecord(UndoCodec::DecodeRecord(scan.Bytes(*moves)), &historySeed))
      history = historySeed == dealSeed;
    if (deal) deals.push_back(saveID);
    if (history) histories.push_back(undoID);

    const bool dealLost = saveID != -1 && !deal, historyLost = undoID != -1 && !history;
    if (!dealLost && !historyLost) continue;
    plan.lost[kStoredDeal] = plan.lost[kStoredDeal] || dealLost;
    plan.lost[kStoredHistory] = plan.lost[kStoredHistory] || historyLost;
    std::unique_ptr<uint8_t[]> mended(new uint8_t[e.size]);
    std::copy(bytes, bytes + e.size, mended.get());
    if (dealLost) KeyFileCodec::PutU16(mended.get() + PlayerCodec::kSaveIDAt, uint16_t(-1));
    if (historyLost) KeyFileCodec::PutU16(mended.get() + PlayerCodec::kUndoIDAt, uint16_t(-1));
    plan.mendedPlayers.push_back(MendedPlayer{e.id, std::move(mended)});
  }

  for (const Entry& e : sound) {
    const int part = PartOf(e.type);
    const std::vector<int16_t>* takenUp =
        e.type == kSave ? &deals : e.type == kUndh || e.type == kUndm ? &histories : nullptr;
    if (takenUp && std::find(takenUp->begin(), takenUp->end(), e.id) == takenUp->end()) {
      plan.lost[part] = true;
      continue;
    }
    const uint8_t* bytes = scan.Bytes(e);
    for (const MendedPlayer& player : plan.mendedPlayers)
      if (e.type == kPlyr && e.id == player.id) bytes = player.bytes.get();
    plan.records.push_back(KeyFileRecord{e.type, e.id, bytes, e.size});
    plan.kept[part] = true;
  }
  return plan;
}

}  // namespace

bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage) {
  KeyFileSalvage scan;
  if (ReadKeyFileSalvage(path, &scan) != 0) return false;
  if (KeepDamagedCopy(path, scan.file, &salvage->copyPath) != 0) return false;
  SalvagePlan plan = PlanSalvage(scan);
  if (plan.records.empty()) {
    // A damaged version number can put the index where it is not.
    KeyFileSalvage other = scan;
    ReadOtherLayout(&other);
    SalvagePlan second = PlanSalvage(other);
    if (!second.records.empty()) {
      // The plan points into the bytes, which move along with them.
      scan = std::move(other);
      plan = std::move(second);
    }
  }
  std::copy(std::begin(plan.kept), std::end(plan.kept), salvage->kept);
  std::copy(std::begin(plan.lost), std::end(plan.lost), salvage->lost);
  return WriteKeyFile(path, plan.records) == 0;
}

bool PrefsFileLosesRecords(const char* path) {
  KeyFileSalvage scan;
  return ReadKeyFileSalvage(path, &scan) == 0 && PlanSalvage(scan).LosesSomething();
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
  // The path as a person writes it: the per-user folder's "/./" is noise.
  std::string copy = salvage.copyPath;
  for (size_t at; (at = copy.find("/./")) != std::string::npos;) copy.erase(at, 2);
  return std::string(StringText(kDamagedMessage)) + "\n" + copy + "\n\n" +
         StringText(kNewFileMessage) + "\n" + StringText(kKeptWord) + " " + list(salvage.kept) + ".\n" +
         StringText(kLostWord) + " " + list(salvage.lost) + ".";
}
