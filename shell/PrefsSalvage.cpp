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
// Where a player record names its deal and its history.
enum : size_t { kSaveIDAt = 2, kUndoIDAt = 4 };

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

const char* CheckStoredHistory(const uint8_t* header, uint32_t headerSize, uint32_t movesSize) {
  if (headerSize != uint32_t(UndoCodec::kHeaderSize)) return "undo header of the wrong size";
  return UndoCodec::CheckHistory(UndoCodec::DecodeHeader(header), movesSize);
}

bool SalvagePrefsFile(const char* path, PrefsSalvage* salvage) {
  KeyFileSalvage scan;
  if (ReadKeyFileSalvage(path, &scan) != 0) return false;
  if (KeepDamagedCopy(path, scan.file, &salvage->copyPath) != 0) return false;
  bool dropped[kStoredPartCount] = {};

  // Every record on its own; a key met again keeps its first sound record.
  std::vector<Entry> sound;
  for (const Entry& entry : scan.entries) {
    const int part = PartOf(entry.type);
    if (part < 0) continue;
    if (std::any_of(sound.begin(), sound.end(), [&](const Entry& e) { return SameKey(e, entry); })) continue;
    if (CheckStoredRecord(entry.type, scan.Bytes(entry), entry.size)) {
      dropped[part] = true;
      continue;
    }
    sound.push_back(entry);
  }
  auto find = [&](int32_t type, int16_t id) {
    return std::find_if(sound.begin(), sound.end(), [&](const Entry& e) { return e.type == type && e.id == id; });
  };
  auto named = [&](int32_t type, int16_t id) {
    const size_t at = type == kSave ? kSaveIDAt : kUndoIDAt;
    return std::any_of(sound.begin(), sound.end(), [&](const Entry& e) {
      return e.type == kPlyr && int16_t(KeyFileCodec::GetU16(scan.Bytes(e) + at)) == id;
    });
  };
  // A history is kept only whole, and a deal or a history only while a
  // player still names it: nobody else could ever take it up.
  std::vector<KeyFileRecord> records;
  for (const Entry& e : sound) {
    bool keep = true;
    if (e.type == kUndh || e.type == kUndm) {
      auto header = find(kUndh, e.id);
      auto moves = find(kUndm, e.id);
      keep = header != sound.end() && moves != sound.end() &&
             !CheckStoredHistory(scan.Bytes(*header), header->size, moves->size);
    }
    if (keep && (e.type == kSave || e.type == kUndh || e.type == kUndm)) keep = named(e.type, e.id);
    const int part = PartOf(e.type);
    if (!keep) {
      dropped[part] = true;
      continue;
    }
    records.push_back(KeyFileRecord{e.type, e.id, scan.Bytes(e), e.size});
    salvage->kept[part] = true;
  }
  for (int part = 0; part < kStoredPartCount; ++part) salvage->lost[part] = dropped[part] || !salvage->kept[part];
  return WriteKeyFile(path, records) == 0;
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
