// Damaged and hostile preferences files: cut short, index entries and
// records damaged, counts and sizes at their limits and beyond,
// unterminated strings, duplicate and missing records, a saved deal that is
// not one deck.  None of them crashes the loader, a file that is damaged is
// kept beside it as it was, and every record that is sound is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileCodec.h"
#include "framework/KeyFileSalvage.h"
#include "framework/SystemServices.h"
#include "framework/WIBFileSpec.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/PrefsCheck.h"
#include "shell/PrefsCodec.h"
#include "shell/PrefsFile.h"
#include "shell/PrefsSalvage.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/QELWindow.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;
const int32_t kPref = FourCharCode("pref"), kWins = FourCharCode("Wins"), kPlyr = FourCharCode("plyr"),
              kSave = FourCharCode("save"), kUndh = FourCharCode("undh"), kUndm = FourCharCode("undm");
using KeyFileCodec::Entry;
void FakeScreen(WIBRect* bounds) { *bounds = WIBRect{0, 0, 1024, 1280}; }

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gPrefsScreenBounds = FakeScreen;
    WIBFileSpec folder;
    mkdir(folder.path, 0700);
    path_ = qeltest::PrefsFilePath();
    // A sound file: a player with statistics, a deal with moves, a won-seed
    // list of its own.
    Load();
    gCurrentPlayer->stats.played[12] = 33;
    SetWonSeedList(5, new uint32_t[3]{2, 0xAAAA, 0xBBBB});
    game_.Deal(kKlondikeGameType, 9, false);
    std::mt19937 random(3);
    for (int move = 0; move < 12; ++move) qeltest::MakeRandomMove(&random);
    SavePrefs();
    playerID_ = gCurrentPlayer->id;
    saveID_ = gCurrentPlayer->saveID;
    undoID_ = gCurrentPlayer->undoID;
    Unload();
    sound_ = ReadAll(path_);
  }
  void TearDown() override {
    Unload();
    gPrefsScreenBounds = GetScreenBounds;
  }
  void Load() { qeltest::LoadPlayerData(); }
  void Unload() { qeltest::UnloadPlayerData(); }
  // Rewrites one record of the sound file.
  void Put(int32_t type, int16_t id, const Bytes& bytes) {
    WriteAll(path_, sound_);
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path_.c_str(), kKeyFileWritable, 0, 0), 0);
    ASSERT_EQ(file.Write(type, id, int32_t(bytes.size()), bytes.data()), 0);
  }
  Bytes Get(int32_t type, int16_t id) {
    WriteAll(path_, sound_);
    WIBKeyFile file;
    int32_t size = 0;
    EXPECT_EQ(file.Open(path_.c_str(), 0, 0, 0), 0);
    EXPECT_EQ(file.GetSize(type, id, &size), 0);
    Bytes bytes(size_t(size > 0 ? size : 0));
    if (size > 0) {
      EXPECT_EQ(file.Read(type, id, bytes.data()), 0);
    }
    return bytes;
  }
  // Rewrites the player's saved deal, changed.
  void ChangeSave(const std::function<void(Bytes&)>& change) {
    Bytes save = Get(kSave, saveID_);
    change(save);
    Put(kSave, saveID_, save);
  }
  // The moves of the sound file's history, as the game loads them.
  int16_t SoundMoves() {
    WriteAll(path_, sound_);
    Load();
    const int16_t moves = gUndoManager.GetCount();
    Unload();
    return moves;
  }
  // What was loaded is everything of the sound file: the player, a list,
  // the deal and its moves.
  void ExpectAllLoaded(int16_t moves) {
    EXPECT_TRUE(PlayerKept());
    EXPECT_TRUE(ListKept());
    EXPECT_STRNE(SavedDealTitle(), "No Game");
    EXPECT_EQ(gUndoManager.GetCount(), moves);
  }
  bool PlayerKept() { return gCurrentPlayer && gCurrentPlayer->stats.played[12] == 33; }
  bool ListKept() { return gWinnableDeals[5] && gWinnableDeals[5][0] == 2 && gWinnableDeals[5][2] == 0xBBBB; }

  qeltest::HeadlessGame game_;
  std::string path_;
  Bytes sound_;
  int16_t playerID_ = -1, saveID_ = -1, undoID_ = -1;
};

// Every record of a file, by its index entry, with its bytes.
struct StoredRecord {
  Entry entry;
  Bytes bytes;
};
std::vector<StoredRecord> RecordsOf(const std::string& path) {
  std::vector<StoredRecord> records;
  WIBKeyFile file;
  if (file.Open(path.c_str(), 0, 0, 0) != 0) return records;
  Entry entry;
  for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) {
    Bytes bytes(entry.size);
    EXPECT_EQ(file.Read(entry.type, entry.id, bytes.data()), 0);
    records.push_back({entry, bytes});
  }
  return records;
}

// The records laid out as a file of the given version: the header, the
// entries in key order, `spare` bytes in the index area after them, then
// the records back to back.
Bytes LayOut(std::vector<StoredRecord> records, uint16_t version, const Bytes& spare) {
  std::sort(records.begin(), records.end(), [](const StoredRecord& a, const StoredRecord& b) {
    return KeyFileCodec::CompareKey(a.entry.type, a.entry.id, b.entry.type, b.entry.id) < 0;
  });
  const size_t first = version == KeyFileCodec::kVersionOld ? KeyFileCodec::kOldHeaderSize : KeyFileCodec::kHeaderSize;
  const size_t dataStart = first + records.size() * KeyFileCodec::kEntrySize + spare.size();
  Bytes out(dataStart, 0);
  KeyFileCodec::Header header;
  header.version = version;
  header.count = uint32_t(records.size());
  header.dataStart = uint32_t(dataStart);
  KeyFileCodec::EncodeHeader(out.data(), header);
  size_t at = (dataStart + 3) & ~size_t{3};
  for (size_t i = 0; i < records.size(); ++i) {
    Entry entry = records[i].entry;
    entry.offset = uint32_t(at);
    KeyFileCodec::EncodeEntry(&out[first + i * KeyFileCodec::kEntrySize], entry);
    out.resize(at + KeyFileCodec::SlotSize(entry.size), 0);
    std::copy(records[i].bytes.begin(), records[i].bytes.end(), out.begin() + long(at));
    at = out.size();
  }
  std::copy(spare.begin(), spare.end(), out.begin() + long(first + records.size() * KeyFileCodec::kEntrySize));
  return out;
}

// The records a file's index counts, with their bytes.
std::vector<StoredRecord> RecordsIn(const Bytes& file) {
  std::vector<StoredRecord> records;
  const uint32_t count = KeyFileCodec::GetU32(&file[2]);
  for (size_t n = 0; n < count; ++n) {
    const Entry e = KeyFileCodec::DecodeEntry(&file[12 + 16 * n]);
    records.push_back({e, Bytes(file.begin() + e.offset, file.begin() + e.offset + e.size)});
  }
  return records;
}

// The file laid out again with an entry past those in use for each of the
// older records, which lie after the file's own in space no entry in use
// names: what a record deleted or replaced can leave behind.  The count is
// then raised by `raise`.
Bytes WithOlderEntries(const Bytes& file, const std::vector<StoredRecord>& older, uint32_t raise) {
  Bytes out = LayOut(RecordsIn(file), KeyFileCodec::kVersionCurrent, Bytes(16 * older.size()));
  const size_t spareAt = 12 + 16 * size_t(KeyFileCodec::GetU32(&out[2]));
  for (size_t n = 0; n < older.size(); ++n) {
    Entry e = older[n].entry;
    e.offset = uint32_t(out.size());
    e.size = uint32_t(older[n].bytes.size());
    out.insert(out.end(), older[n].bytes.begin(), older[n].bytes.end());
    out.resize(e.offset + KeyFileCodec::SlotSize(e.size), 0);
    KeyFileCodec::EncodeEntry(&out[spareAt + 16 * n], e);
  }
  KeyFileCodec::PutU32(&out[2], KeyFileCodec::GetU32(&out[2]) + raise);
  return out;
}

// The index entry of the first record of a type in a file's bytes, laid out
// as LayOut lays it out (or as the game writes it: in key order).
size_t EntryOf(const Bytes& file, int32_t type) {
  const uint32_t count = KeyFileCodec::GetU32(&file[2]);
  for (size_t n = 0; n < count; ++n)
    if (int32_t(KeyFileCodec::GetU32(&file[12 + 16 * n + 8])) == type) return 12 + 16 * n;
  return 0;
}

// The index entry of the record of this key in a file's bytes, as EntryOf
// finds it; 0 when none.
size_t EntryOfKey(const Bytes& file, int32_t type, int16_t id) {
  const uint32_t count = KeyFileCodec::GetU32(&file[2]);
  for (size_t n = 0; n < count; ++n) {
    const Entry e = KeyFileCodec::DecodeEntry(&file[12 + 16 * n]);
    if (e.type == type && e.id == id) return 12 + 16 * n;
  }
  return 0;
}

// Files the record of this key under a type that spells its own in another
// case ('pref' as 'Pref'): one bit of its index entry changed.
void Misfile(Bytes* file, int32_t type, int16_t id) {
  if (const size_t at = EntryOfKey(*file, type, id)) (*file)[at + 8] ^= 0x20;
}

// Files laid out as the record format allows load whole, with no alert and
// no copy: the index area past the entries in use has no meaning, whatever
// it holds.
TEST_F(HostileFiles, FilesTheFormatAllowsLoadWholeWithoutAWord) {
  const std::vector<StoredRecord> stored = RecordsOf(path_);
  Bytes prefsBytes, lastEntry(16);
  for (const StoredRecord& r : stored)
    if (r.entry.type == kPref) prefsBytes = r.bytes;
  std::mt19937 random(7);
  Bytes junk(16 * 12);
  for (uint8_t& b : junk) b = uint8_t(random());
  const Bytes v1 = LayOut(stored, KeyFileCodec::kVersionCurrent, {});
  auto firstListsOnly = [&](int16_t lists) {
    std::vector<StoredRecord> records;
    for (const StoredRecord& r : stored)
      if (r.entry.type != kWins || r.entry.id < lists) records.push_back(r);
    return records;
  };
  std::copy(v1.begin() + 12 + 16 * long(stored.size() - 1), v1.begin() + 12 + 16 * long(stored.size()),
            lastEntry.begin());
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"bytes of any kind past the count", LayOut(stored, KeyFileCodec::kVersionCurrent, junk)},
      {"40 spare entries holding bytes of the preferences",
       LayOut(stored, KeyFileCodec::kVersionCurrent, Bytes(prefsBytes.begin(), prefsBytes.begin() + 40 * 16))},
      {"a copy of the last entry just past the count", LayOut(stored, KeyFileCodec::kVersionCurrent, lastEntry)},
      // A build that wrote the lists one by one into the file leaves this
      // when stopped part-way through the first save of the lists: the
      // lists after were never in the file.
      {"the first ten lists of won deals and none after",
       LayOut(firstListsOnly(10), KeyFileCodec::kVersionCurrent, {})},
      {"the old format with bytes of any kind past the count", LayOut(stored, KeyFileCodec::kVersionOld, junk)},
  };
  const int16_t moves = SoundMoves();
  ASSERT_GT(moves, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(path_, c.file);
    Load();
    EXPECT_TRUE(PrefsFileIsSaving());
    ExpectAllLoaded(moves);
    Unload();
    struct stat info;
    EXPECT_NE(stat((path_ + ".damaged-1").c_str(), &info), 0) << "a copy was made of a sound file";
    if (KeyFileCodec::GetU16(c.file.data()) == KeyFileCodec::kVersionCurrent) {
      EXPECT_EQ(ReadAll(path_), c.file) << "a sound file was written";
    }
  }
}

TEST_F(HostileFiles, ADamagedFileIsKeptAndEveryRecordItHoldsSoundIsCarriedOver) {
  const std::vector<StoredRecord> stored = RecordsOf(path_);
  ASSERT_EQ(stored.size(), 28u) << "pref, 23 lists, the player, the deal and the two of its history";
  auto entryOf = [&](int32_t type, int16_t id = -1) {
    for (const StoredRecord& r : stored)
      if (r.entry.type == type && (id == -1 || r.entry.id == id)) return r.entry;
    return Entry{};
  };
  // Where the entry of a record lies in the index: the index is in key order.
  auto entryAt = [&](int32_t type) {
    for (size_t n = 0; n < stored.size(); ++n)
      if (stored[n].entry.type == type) return size_t(12 + 16 * n);
    return size_t(0);
  };
  auto cut = [&](size_t size) { return Bytes(sound_.begin(), sound_.begin() + long(size)); };
  auto cutRecords = [&](size_t size) {
    return [size](const Entry& e) { return e.offset + e.size > size; };
  };
  auto only = [](int32_t type) { return [type](const Entry& e) { return e.type == type; }; };
  struct Case {
    const char* name;
    Bytes damaged;
    std::function<bool(const Entry&)> damages;  // the records the damage reaches itself
  };
  Bytes pastTheEnd = sound_, shortPrefs = sound_, shortPlayer = sound_, otherVersion = sound_, oldVersion = sound_;
  pastTheEnd[entryAt(kSave)] ^= 0x80;  // the deal's offset beyond the end of the file
  KeyFileCodec::PutU32(&shortPrefs[entryAt(kPref) + 4], 51263);
  KeyFileCodec::PutU32(&shortPlayer[entryAt(kPlyr) + 4], 100);
  KeyFileCodec::PutU16(&otherVersion[0], 7);
  KeyFileCodec::PutU16(&oldVersion[0], KeyFileCodec::kVersionOld);  // the index then lies elsewhere
  Bytes dataStartOff = sound_;
  KeyFileCodec::PutU32(&dataStartOff[6], KeyFileCodec::GetU32(&sound_[6]) + 1);  // every record "before" it
  // A count no file can hold: the entries are guessed from the index area,
  // where spare entries follow the ones in use.  A guess that claims the
  // bytes of a record in use (under a type that is not ours) or copies an
  // entry in use costs nothing.
  Bytes guessed = LayOut(stored, KeyFileCodec::kVersionCurrent, Bytes(32));
  const size_t spareAt = 12 + 16 * stored.size();
  Entry foreign = KeyFileCodec::DecodeEntry(&guessed[EntryOf(guessed, kSave)]);
  foreign.type = FourCharCode("Xtra");
  KeyFileCodec::EncodeEntry(&guessed[spareAt], foreign);
  std::copy_n(&guessed[EntryOf(guessed, kPlyr)], 16, &guessed[spareAt + 16]);
  KeyFileCodec::PutU32(&guessed[2], 0x7FFFFFF0);
  // A file of the old format whose deal lies in piles its game lacks: the
  // damage is in a record, found after the file has opened.
  std::vector<StoredRecord> oldRecords = stored;
  for (StoredRecord& r : oldRecords) {
    if (r.entry.type != kSave) continue;
    const size_t piles = SavedGameCodec::kPilesAt, block = SavedGameCodec::kPileBlockSize;
    std::swap_ranges(&r.bytes[piles], &r.bytes[piles + block], &r.bytes[piles + 50 * block]);
  }
  auto withCount = [](Bytes file, uint32_t count) {
    KeyFileCodec::PutU32(&file[2], count);
    return file;
  };
  const Bytes old = LayOut(stored, KeyFileCodec::kVersionOld, {});
  const auto none = [](const Entry&) { return false; };
  // The entry of the player's own list of won deals (game 5) changed: its
  // type or id one bit off.
  auto wins5Entry = [&](size_t byte, uint8_t bit) {
    Bytes file = sound_;
    file[EntryOfKey(file, kWins, 5) + byte] ^= bit;
    return file;
  };
  const auto wins5 = [](const Entry& e) { return e.type == kWins && e.id == 5; };
  const std::vector<Case> cases = {
      {"the old format, its deal in piles its game lacks", LayOut(oldRecords, KeyFileCodec::kVersionOld, {}),
       only(kSave)},
      {"one byte cut off", cut(sound_.size() - 1), cutRecords(sound_.size() - 1)},
      {"cut in the middle", cut(sound_.size() / 2), cutRecords(sound_.size() / 2)},
      {"cut inside the index", cut(100), cutRecords(0)},
      {"cut to nothing", cut(0), cutRecords(0)},
      {"every byte zero", Bytes(sound_.size(), 0), cutRecords(0)},
      {"a list's entry of another type", wins5Entry(11, 1), wins5},  // 'Winr'
      {"a list's entry of another id", wins5Entry(13, 32), wins5},    // 37
      {"an index entry past the end", pastTheEnd, only(kSave)},
      {"the preferences record a byte short", shortPrefs, only(kPref)},
      {"a player record of the wrong size", shortPlayer, only(kPlyr)},
      {"a header of another version", otherVersion, [](const Entry&) { return false; }},
      {"a header of the old format's version", oldVersion, [](const Entry&) { return false; }},
      {"the data start a byte off", dataStartOff, [](const Entry&) { return false; }},
      {"a count no file holds, with guesses that cost nothing", guessed, [](const Entry&) { return false; }},
      // In key order the won-deal lists come first: a count lowered to them
      // leaves out the player and the settings, whose entries are still
      // there; a count raised past the index area reaches halfway into the
      // records.
      {"the count lowered to the won-deal lists", withCount(sound_, 23), none},
      {"the count lowered to the won-deal lists, old format", withCount(old, 23), none},
      {"the count 0", withCount(sound_, 0), none},
      {"the count 0, old format", withCount(old, 0), none},
      {"the count raised past the index area", withCount(sound_, uint32_t(sound_.size() / 32)), none},
      {"the count raised past the index area, old format", withCount(old, uint32_t(old.size() / 32)), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(path_, c.damaged);
    // What is kept: every record the damage does not reach, a history only
    // whole and with its deal, and a deal or history only with the player
    // naming it.  The player then names only what is kept.
    auto reached = [&](int32_t type) {
      const Entry e = entryOf(type);
      return e.size == 0 || c.damages(e);
    };
    auto kept = [&](const Entry& e) {
      if (c.damages(e)) return false;
      if ((e.type == kUndh || e.type == kUndm) && (reached(kUndh) || reached(kUndm) || reached(kSave)))
        return false;
      if ((e.type == kSave || e.type == kUndh || e.type == kUndm) && reached(kPlyr)) return false;
      return true;
    };
    auto keptBytes = [&](const StoredRecord& r) {
      Bytes bytes = r.bytes;
      // The preferences count only the players carried over.
      if (r.entry.type == kPref && !kept(entryOf(kPlyr))) KeyFileCodec::PutU16(&bytes[PrefsCodec::kNumPlayersAt], 0);
      if (r.entry.type != kPlyr) return bytes;
      if (!kept(entryOf(kSave))) KeyFileCodec::PutU16(&bytes[PlayerCodec::kSaveIDAt], 0xFFFF);
      if (!kept(entryOf(kUndh))) KeyFileCodec::PutU16(&bytes[PlayerCodec::kUndoIDAt], 0xFFFF);
      return bytes;
    };

    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    EXPECT_TRUE(PrefsFileIsSaving()) << "the new file takes no saves";
    EXPECT_EQ(ReadAll(path_ + ".damaged-1"), c.damaged) << "the damaged file, kept as it was";
    // One damage is told once: the next start finds nothing in the new file.
    EXPECT_EQ(JudgePrefsFile(path_.c_str(), nullptr, nullptr), PrefsFileFound::kSound);
    std::vector<StoredRecord> now = RecordsOf(path_);
    for (const StoredRecord& r : stored) {
      const bool found = std::any_of(now.begin(), now.end(), [&](const StoredRecord& n) {
        return n.entry.type == r.entry.type && n.entry.id == r.entry.id && n.bytes == keptBytes(r);
      });
      // A list of won deals not kept has its default list in its place:
      // every list but the player's own is one.
      const bool standsIn = r.entry.type == kWins && r.entry.id != 5;
      EXPECT_EQ(found, kept(r.entry) || standsIn) << "record of type " << std::hex << r.entry.type << std::dec
                                                  << ", id " << r.entry.id;
    }
    EXPECT_EQ(PlayerKept(), kept(entryOf(kPlyr)));
    EXPECT_EQ(ListKept(), kept(entryOf(kWins, 5)));
    // What was loaded is saved and loads again.
    SavePrefs();
    Unload();
    const std::vector<StoredRecord> saved = RecordsOf(path_);
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const StoredRecord& r) { return r.entry.type == kPref; }))
        << "the settings were not saved";
    Load();
    EXPECT_NE(gCurrentPlayer, nullptr);
    Unload();
    unlink((path_ + ".damaged-1").c_str());
  }
}

TEST_F(HostileFiles, DamagedRecordsAreMendedOrDroppedAndTheSoundOnesKept) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::function<void()> check;
  };
  // A deal the loader drops is found at the start: kept as a copy first.
  const auto dealDroppedWithACopy = [&] {
    EXPECT_STREQ(SavedDealTitle(), "No Game");
    EXPECT_FALSE(ReadAll(path_ + ".damaged-1").empty()) << "no copy kept";
    EXPECT_TRUE(PlayerKept());
  };
  const auto copyKept = [&] { EXPECT_FALSE(ReadAll(path_ + ".damaged-1").empty()) << "no copy kept"; };
  // The file with one record filed under a type in another case.
  const auto misfiled = [&](int32_t type, int16_t id) {
    Bytes file = ReadAll(path_);
    Misfile(&file, type, id);
    WriteAll(path_, file);
  };
  Bytes seeds400(4 * 401, 0);
  KeyFileCodec::PutU32(seeds400.data(), 400);
  for (uint32_t i = 1; i <= 400; ++i) KeyFileCodec::PutU32(&seeds400[4 * i], i);
  const int16_t counted = int16_t(KeyFileCodec::GetU16(&Get(kUndh, undoID_)[4]));
  const std::vector<Case> cases = {
      {"'Wins' count 2^32-1",
       [&] { Put(kWins, 5, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}); },
       [&] {
         EXPECT_EQ(gWinnableDeals[5][0], 1u);
         EXPECT_TRUE(PlayerKept());
         copyKept();
       }},
      {"'Wins' of more seeds than a list keeps",
       [&] { Put(kWins, 5, seeds400); },
       [&] {
         EXPECT_EQ(gWinnableDeals[5][0], kMaxListSeeds);
         EXPECT_EQ(gWinnableDeals[5][kMaxListSeeds], kMaxListSeeds);
         copyKept();
       }},
      {"'undm' a record longer than its count",
       [&] {
         Bytes moves = Get(kUndm, undoID_);
         moves.insert(moves.end(), moves.end() - 20, moves.end());
         Put(kUndm, undoID_, moves);
       },
       [&] {
         EXPECT_EQ(gUndoManager.GetCount(), counted);
         EXPECT_STRNE(SavedDealTitle(), "No Game");
         copyKept();
       }},
      {"'pref' filed as 'Pref'",
       [&] {
         Bytes pref = Get(kPref, 0);
         KeyFileCodec::PutU16(&pref[PrefsCodec::kWindowLeftAt], 77);
         Put(kPref, 0, pref);
         misfiled(kPref, 0);
       },
       [&] {
         EXPECT_EQ(gPrefsData->windowLeft, 77);
         EXPECT_TRUE(PlayerKept());
         copyKept();
       }},
      {"'Wins' filed as 'wins'",
       [&] {
         WriteAll(path_, sound_);
         misfiled(kWins, 5);
       },
       [&] {
         EXPECT_TRUE(ListKept());
         copyKept();
       }},
      {"'save' filed as 'sAve'",
       [&] {
         Bytes file = sound_;
         file[EntryOf(file, kSave) + 9] ^= 0x20;
         WriteAll(path_, file);
       },
       [&] {
         EXPECT_STRNE(SavedDealTitle(), "No Game");
         EXPECT_EQ(gUndoManager.GetCount(), counted);
         copyKept();
       }},
      // A player is read from another case only where the file holds none:
      // beside the player, a second one filed as 'Plyr' is not ours.
      {"a second player record filed as 'Plyr'",
       [&] {
         Put(kPlyr, int16_t(playerID_ + 1), Get(kPlyr, playerID_));
         misfiled(kPlyr, int16_t(playerID_ + 1));
       },
       [&] {
         EXPECT_EQ(gNumPlayers, 1);
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ReadAll(path_ + ".damaged-1").empty()) << "a copy was made of a sound file";
       }},
      {"'save' of FreeCell's type titled Klondike",
       [&] {
         ChangeSave([](Bytes& save) { KeyFileCodec::PutU16(&save[SavedGameCodec::kGameTypeAt], kFreeCellGameType); });
       },
       dealDroppedWithACopy},
      {"'Wins' too short for its count",
       [&] { Put(kWins, 5, Bytes{0, 0}); },
       [&] {
         EXPECT_EQ(gWinnableDeals[5][0], 0u);
         EXPECT_TRUE(PlayerKept());
       }},
      // The list's own two seeds, with a third past the count or a count of three.
      {"'Wins' a seed longer than its count",
       [&] { Put(kWins, 5, Bytes{0, 0, 0, 2, 0, 0, 0xAA, 0xAA, 0, 0, 0xBB, 0xBB, 0, 0, 0xCC, 0xCC}); },
       [&] {
         EXPECT_TRUE(ListKept());
         copyKept();
       }},
      {"'Wins' a seed short of its count",
       [&] { Put(kWins, 5, Bytes{0, 0, 0, 3, 0, 0, 0xAA, 0xAA, 0, 0, 0xBB, 0xBB}); },
       [&] {
         EXPECT_TRUE(ListKept());
         copyKept();
       }},
      {"'pref' counts and codes out of range",
       [&] {
         Bytes pref = Get(kPref, 0);
         KeyFileCodec::PutU16(&pref[2], 0);        // size code
         KeyFileCodec::PutU16(&pref[16], 0xFFFF);  // game type
         KeyFileCodec::PutU16(&pref[40], 0x7FFF);  // players
         KeyFileCodec::PutU16(&pref[44], 0x8000);  // background names
         std::memset(&pref[18], 'n', 22);          // unterminated name
         std::memset(&pref[46], 'b', 51200);
         Put(kPref, 0, pref);
       },
       [&] {
         EXPECT_EQ(gWindowSize, 1);
         EXPECT_EQ(gPrefsData->numBackgrounds, 0);
         EXPECT_EQ(std::strlen(gPrefsData->backgroundNames[199]), 255u);
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'pref' missing",
       [&] {
         Put(kPref, 0, Bytes{1});
         WIBKeyFile file;
         file.Open(path_.c_str(), kKeyFileWritable, 0, 0);
         file.Delete(kPref, 0);
       },
       [&] {
         EXPECT_EQ(gWindowSize, 6);
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'plyr' with every count and string at its worst",
       [&] {
         Bytes plyr = Get(kPlyr, playerID_);
         std::memset(&plyr[PlayerCodec::kNameAt], 'p', 22);
         std::memset(&plyr[PlayerCodec::kSongPathsAt], 's', 25600);
         std::memset(&plyr[PlayerCodec::kMusicCommandAt], 'm', 256);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kPlaylistCountAt], 0x7FFF);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kSongCountAt], 0x8000);
         std::memset(&plyr[PlayerCodec::kSongOrderAt], 0x7F, 200);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kBackgroundKindAt], 0xFFFF);
         Put(kPlyr, playerID_, plyr);
       },
       [&] {
         EXPECT_TRUE(PlayerKept());
         EXPECT_EQ(gCurrentPlayer->playlistCount, 0);
         EXPECT_EQ(gCurrentPlayer->songOrder[50], -1);
         EXPECT_EQ(std::strlen(gCurrentPlayer->name), 21u);
         EXPECT_EQ(std::strlen(gMusicCommandLine), 255u);
       }},
      {"'plyr' of the wrong size",
       [&] { Put(kPlyr, playerID_, Bytes(100, 7)); },
       [&] {
         EXPECT_STREQ(gCurrentPlayer->name, "Sample Player");
         EXPECT_EQ(gCurrentPlayer->stats.played[12], 0u);
         EXPECT_TRUE(ListKept());
       }},
      {"a second player record",
       [&] { Put(kPlyr, int16_t(playerID_ + 1), Get(kPlyr, playerID_)); },
       [&] {
         EXPECT_EQ(gNumPlayers, 1);
         EXPECT_TRUE(PlayerKept());
       }},
      {"'save' whose cards are not one deck",
       [&] {
         ChangeSave([](Bytes& save) { save[SavedGameCodec::kPilesAt + 2] = save[SavedGameCodec::kPilesAt + 3]; });
       },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'save' pile counts at 0xFFFF",
       [&] {
         ChangeSave([](Bytes& save) {
           for (int k = 0; k < 53; ++k) KeyFileCodec::PutU16(&save[SavedGameCodec::kPilesAt + size_t(k) * 106], 0xFFFF);
         });
       },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_TRUE(PlayerKept());
       }},
      {"'save' of a game this program does not play",
       [&] { ChangeSave([](Bytes& save) { save[0] ^= 0x20; }); }, dealDroppedWithACopy},
      {"'save' in piles its game lacks",
       [&] {
         ChangeSave([](Bytes& save) {
           const size_t piles = SavedGameCodec::kPilesAt, block = SavedGameCodec::kPileBlockSize;
           std::swap_ranges(&save[piles], &save[piles + block], &save[piles + 50 * block]);
         });
       },
       dealDroppedWithACopy},
      {"'save' with a game type past the last",
       [&] { ChangeSave([](Bytes& save) { KeyFileCodec::PutU16(&save[SavedGameCodec::kGameTypeAt], 900); }); },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_LT(gGameType, kNumGameTypes);
       }},
      {"'undh' counts beyond its moves",
       [&] { Put(kUndh, undoID_, Bytes{0, 0, 0, 1, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF}); },
       [&] {
         EXPECT_EQ(gUndoManager.GetCount(), 0);
         EXPECT_TRUE(PlayerKept());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    c.check();
    // What was loaded is saved and loads again.
    SavePrefs();
    Unload();
    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    Unload();
    unlink((path_ + ".damaged-1").c_str());
  }
}

// A salvage says what it kept of each part and what it lost: only parts the
// damaged file held (or a player named) and the new file lacks are lost, and
// a player is carried over naming only a deal and a history that are kept.
TEST_F(HostileFiles, ASalvageListsAsLostOnlyWhatTheFileHeldAndTheNewOneLacks) {
  std::vector<StoredRecord> stored = RecordsOf(path_);
  const int32_t kBgPt = FourCharCode("bgPt"), kBgPP = FourCharCode("bgPP");
  for (int32_t type : {kBgPt, kBgPP}) stored.push_back({Entry{0, 262, type, 0}, Bytes(262, 0x42)});
  // The settings counting the entries of the background lists.
  auto counting = [](StoredRecord& r, bool pictures, bool patterns) {
    if (r.entry.type != kPref) return;
    KeyFileCodec::PutU16(&r.bytes[PrefsCodec::kPictureEntriesAt], pictures ? 1 : 0);
    KeyFileCodec::PutU16(&r.bytes[PrefsCodec::kPatternEntriesAt], patterns ? 1 : 0);
  };
  auto rewrite = [&](const std::function<bool(StoredRecord&)>& change) {
    std::vector<StoredRecord> records = stored;
    std::vector<KeyFileRecord> kept;
    for (StoredRecord& r : records)
      if (change(r)) kept.push_back(KeyFileRecord{r.entry.type, r.entry.id, r.bytes.data(), uint32_t(r.bytes.size())});
    ASSERT_EQ(WriteKeyFile(path_.c_str(), kept), 0);
  };
  auto all = [](StoredRecord&) { return true; };
  auto bytesOf = [&](int32_t type) {
    for (const StoredRecord& r : stored)
      if (r.entry.type == type) return r.bytes;
    return Bytes();
  };
  const Bytes playerBytes = bytesOf(kPlyr);
  // A background list (a type with no check) turned into a copy of another
  // record, under another id.
  auto copyOf = [&](StoredRecord& r, int32_t type, int16_t id) {
    r.entry.type = type;
    r.entry.id = id;
    r.bytes = bytesOf(type);
  };
  auto wonDeals = [](uint32_t count, uint32_t seeds) {
    Bytes list(4 * (seeds + 1), 0);
    KeyFileCodec::PutU32(list.data(), count);
    for (uint32_t i = 1; i <= seeds; ++i) KeyFileCodec::PutU32(&list[4 * i], 0x100 + i);
    return list;
  };
  enum Part { S = kStoredSettings, P = kStoredPlayer, D = kStoredDeal, H = kStoredHistory, W = kStoredWonDeals,
              B = kStoredBackgrounds };
  // What went of a part, told apart from the part, in the lists of what is lost.
  enum Piece { kPieces = 100, MovesPastCount = kPieces + kMovesPastTheCount,
               SeedsPastCount = kPieces + kSeedsPastTheCount, SeedsPastKept = kPieces + kSeedsPastWhatAListKeeps,
               SeedsNotHeld = kPieces + kSeedsNoLongerHeld, DealNoPlayer = kPieces + kDealNoPlayerNames,
               HistoryNoPlayer = kPieces + kHistoryNoPlayerNames };
  struct Case {
    const char* name;
    std::function<bool(StoredRecord&)> change;  // false drops the record
    std::vector<int> kept, lost;  // parts, and lost pieces
    std::function<void(Bytes*)> damage = nullptr;  // then done to the file's bytes
    bool cannotBeTold = false;
    // Where only some lists of a part are lost, the "Lost:" line's words.
    const char* lostLine = nullptr;
    // Older records named past the entries in use, and how far the count is
    // raised onto them: none of them comes back.
    std::vector<StoredRecord> older = {};
    uint32_t raise = 0;
  };
  // Older records of keys the file holds, or of other ids.
  auto older = [&](int32_t type, int16_t id, const std::function<void(Bytes&)>& change) {
    StoredRecord r{Entry{0, 0, type, id}, bytesOf(type)};
    change(r.bytes);
    return r;
  };
  const auto olderPlayer = [](Bytes& b) { std::memcpy(&b[PlayerCodec::kNameAt], "Older Self", 11); };
  const auto olderSettings = [](Bytes& b) { KeyFileCodec::PutU16(&b[PrefsCodec::kWindowLeftAt], 3); };
  const auto sameBytes = [](Bytes&) {};
  const auto otherSeed = [](Bytes& b) { b[SavedGameCodec::kSeedAt + 3] ^= 1; };
  const auto oneMoveFewer = [](Bytes& b) { b.resize(b.size() - 20); };
  const auto cutWins5 = [](StoredRecord& r) {
    if (r.entry.type == kWins && r.entry.id == 5) r.bytes = Bytes{0, 0};
    return true;
  };
  // The entry of the list of won deals of a game, changed.
  auto listEntry = [](int16_t game, const std::function<void(uint8_t*)>& change) {
    return [game, change](Bytes* file) { change(&(*file)[EntryOfKey(*file, kWins, game)]); };
  };
  const std::string wins5Lost = std::string(StringText(857)) + " Saltmarsh";
  const std::string harvestMoonLost = std::string(StringText(857)) + " Harvest Moon";
  const std::string historyAndPictures = std::string(StringText(846)) + ", " + StringText(859);
  const std::string picturesAndPatterns = std::string(StringText(859)) + ", " + StringText(860);
  const Bytes zeros(16);
  const std::vector<Case> cases = {
      {"only 'pref' and a player without a deal",
       [](StoredRecord& r) {
         if (r.entry.type == kPlyr) {
           KeyFileCodec::PutU16(&r.bytes[PlayerCodec::kSaveIDAt], 0xFFFF);
           KeyFileCodec::PutU16(&r.bytes[PlayerCodec::kUndoIDAt], 0xFFFF);
         }
         return r.entry.type == kPref || r.entry.type == kPlyr;
       },
       {S, P}, {}},
      {"a deal that is not one deck",
       [](StoredRecord& r) {
         if (r.entry.type == kSave) r.bytes[SavedGameCodec::kPilesAt + 2] = r.bytes[SavedGameCodec::kPilesAt + 3];
         return true;
       },
       {S, P, W, B}, {D, H}},
      {"a deal of a game this program does not play",
       [](StoredRecord& r) {
         if (r.entry.type == kSave) r.bytes[0] ^= 0x20;  // "klondike"
         return true;
       },
       {S, P, W, B}, {D, H}},
      {"a deal in piles its game lacks",
       [](StoredRecord& r) {
         if (r.entry.type != kSave) return true;
         // The stock's block moves to the block of pile 41.
         const size_t from = SavedGameCodec::kPilesAt, to = from + 40 * SavedGameCodec::kPileBlockSize;
         std::copy_n(&r.bytes[from], SavedGameCodec::kPileBlockSize, &r.bytes[to]);
         std::fill_n(&r.bytes[from], SavedGameCodec::kPileBlockSize, 0);
         return true;
       },
       {S, P, W, B}, {D, H}},
      {"a player naming a deal the file lacks", [](StoredRecord& r) { return r.entry.type != kSave; }, {S, P, W, B},
       {D, H}},
      {"the player's history under another id", [&](StoredRecord& r) {
         if (r.entry.type == kUndh || r.entry.type == kUndm) r.entry.id = int16_t(undoID_ + 1);
         return true;
       },
       {S, P, D, W, B}, {H, HistoryNoPlayer}},
      // One of the background lists lies outside the file: that list is lost.
      {"a background list outside the file", all, {S, P, D, H, W}, {B},
       [](Bytes* file) { KeyFileCodec::PutU32(&(*file)[EntryOf(*file, FourCharCode("bgPP"))], uint32_t(file->size())); },
       false, "the list of background patterns"},
      {"a background list the settings count missing",
       [&](StoredRecord& r) {
         counting(r, true, true);
         return r.entry.type != kBgPP;
       },
       {S, P, D, H, W}, {B}, nullptr, false, "the list of background patterns"},
      {"the background lists the settings count missing",
       [&](StoredRecord& r) {
         counting(r, true, true);
         return r.entry.type != kBgPP && r.entry.type != kBgPt;
       },
       {S, P, D, H, W}, {B}, nullptr, false, picturesAndPatterns.c_str()},
      {"a background list the settings do not count missing",
       [&](StoredRecord& r) {
         counting(r, true, false);
         return r.entry.type != kBgPP;
       },
       {S, P, D, H, W, B}, {}},
      // The player is replaced by a new one: the statistics are lost.
      {"the player's entry of another type", all, {S, W, B}, {P, D, H},
       [](Bytes* file) { (*file)[EntryOf(*file, kPlyr) + 8] = 'Q'; }},
      // One of ours filed under its type in another case is taken back.
      {"the player's entry in another case", all, {S, P, D, H, W, B}, {},
       [&](Bytes* file) { Misfile(file, kPlyr, playerID_); }},
      {"the settings' entry in another case", all, {S, P, D, H, W, B}, {},
       [](Bytes* file) { Misfile(file, kPref, 0); }},
      // Where two entries could be it, neither is taken back (the second a
      // copy of the settings, in the place of a background list).
      {"the settings' entry in another case twice",
       [&](StoredRecord& r) {
         if (r.entry.type == kPref) r.entry.type = FourCharCode("Pref");
         if (r.entry.type == kBgPt) {
           r.entry.type = FourCharCode("PREF");
           r.bytes = std::find_if(stored.begin(), stored.end(), [](const StoredRecord& s) {
             return s.entry.type == kPref;
           })->bytes;
         }
         return true;
       },
       {P, D, H, W, B}, {S}},
      {"a won-deal list of more seeds than a list keeps",
       [](StoredRecord& r) {
         if (r.entry.type == kWins && r.entry.id == 5) {
           r.bytes.assign(4 * 302, 0);
           KeyFileCodec::PutU32(r.bytes.data(), 301);
         }
         return true;
       },
       {S, P, D, H, W, B}, {SeedsPastKept}},
      {"a history one move longer than its count",
       [](StoredRecord& r) {
         if (r.entry.type == kUndm) r.bytes.insert(r.bytes.end(), r.bytes.end() - 20, r.bytes.end());
         return true;
       },
       {S, P, D, H, W, B}, {MovesPastCount}},
      {"a deal filed under another game's type",
       [](StoredRecord& r) {
         if (r.entry.type == kSave) KeyFileCodec::PutU16(&r.bytes[SavedGameCodec::kGameTypeAt], kFreeCellGameType);
         return true;
       },
       {S, P, W, B}, {D, H}},
      // The entry cut by one move: the move it no longer holds still
      // follows it in the file.
      {"a history one move short of its count", all, {S, P, D, W, B}, {H},
       [](Bytes* file) {
         const size_t size = EntryOf(*file, kUndm) + 4;
         KeyFileCodec::PutU32(&(*file)[size], KeyFileCodec::GetU32(&(*file)[size]) - 20);
       }},
      {"the player's entry of size 0", all, {S, W, B}, {P, D, H},
       [](Bytes* file) { KeyFileCodec::PutU32(&(*file)[EntryOf(*file, kPlyr) + 4], 0); }},
      // Both entries of a pair that cannot both be right are lost, however
      // sound the bytes of either: two under one key (a second copy of the
      // player, in the place of a background list)...
      {"two entries under the player's key", [&](StoredRecord& r) {
         if (r.entry.type == kBgPt) r.bytes = playerBytes;
         return true;
       },
       {S, W, B}, {P, D, H},
       [&](Bytes* file) {
         const size_t at = EntryOf(*file, kBgPt);
         KeyFileCodec::PutU32(&(*file)[at + 8], uint32_t(kPlyr));
         KeyFileCodec::PutU16(&(*file)[at + 12], uint16_t(playerID_));
       }},
      // ...and two sharing bytes: a background list starting inside the
      // history's moves, the record before it.
      {"a background list on the history's last bytes", all, {S, P, D, W}, {H, B},
       [&](Bytes* file) {
         const size_t at = EntryOf(*file, kBgPt);
         KeyFileCodec::PutU32(&(*file)[at], KeyFileCodec::GetU32(&(*file)[at]) - 4);
       },
       false, historyAndPictures.c_str()},
      {"a won-deal list longer than its count",
       [&](StoredRecord& r) {
         if (r.entry.type == kWins && r.entry.id == 5) r.bytes = wonDeals(2, 3);
         return true;
       },
       {S, P, D, H, W, B}, {SeedsPastCount}},
      {"a won-deal list shorter than its count",
       [&](StoredRecord& r) {
         if (r.entry.type == kWins && r.entry.id == 5) r.bytes = wonDeals(3, 2);
         return true;
       },
       {S, P, D, H, W, B}, {SeedsNotHeld}},
      {"a deal no player names beside the player's own",
       [&](StoredRecord& r) {
         if (r.entry.type == kBgPt) copyOf(r, kSave, int16_t(saveID_ + 1));
         return true;
       },
       {S, P, D, H, W, B}, {DealNoPlayer}},
      {"a history no player names beside the player's own",
       [&](StoredRecord& r) {
         if (r.entry.type == kBgPt) copyOf(r, kUndh, int16_t(undoID_ + 1));
         if (r.entry.type == kBgPP) copyOf(r, kUndm, int16_t(undoID_ + 1));
         return true;
       },
       {S, P, D, H, W}, {HistoryNoPlayer}},
      // A count lowered leaves out the records past it in key order, the
      // player and the settings among them: their entries are still there.
      {"the count lowered to the won-deal lists", all, {S, P, D, H, W, B}, {},
       [](Bytes* file) { KeyFileCodec::PutU32(&(*file)[2], 23); }},
      {"an old-format header counting nothing, and nothing else", [](StoredRecord&) { return false; }, {}, {},
       [](Bytes* file) { *file = Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 10}; }},
      {"the empty file a new one is", [](StoredRecord&) { return false; }, {}, {},
       [](Bytes* file) {
         *file = Bytes(140, 0);
         KeyFileCodec::PutU16(&(*file)[0], 1);
         KeyFileCodec::PutU32(&(*file)[6], 140);
       }},
      // Every byte zero, as a crash leaves a file on some file systems: its
      // header counts nothing, but its data start names no index area.
      {"every byte zero, a short file", all, {}, {}, [](Bytes* file) { *file = Bytes(10, 0); }, true},
      {"every byte zero, a long file", all, {}, {}, [](Bytes* file) { *file = Bytes(file->size(), 0); }, true},
      // Past a count that holds together, the spare entries mean nothing,
      // even when another record is damaged: an older copy of the player,
      // or an older deal, stays out.
      {"an older player past a sound count, with a list cut short", cutWins5, {S, P, D, H, B}, {W}, nullptr, false,
       wins5Lost.c_str(), {older(kPlyr, int16_t(playerID_ + 1), olderPlayer)}},
      {"an older deal past a sound count, with a list cut short", cutWins5, {S, P, D, H, B}, {W}, nullptr, false,
       wins5Lost.c_str(), {older(kSave, 777, sameBytes)}},
      // A count raised onto an older entry of a key in use: the game never
      // writes a key twice, nor one out of order, so the entry past the run
      // it wrote is what the count took in.
      {"the count one higher, onto an older player", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kPlyr, playerID_, olderPlayer)}, 1},
      {"the count 33 higher, onto an older player", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kPlyr, playerID_, olderPlayer)}, 33},
      {"the count 1025 higher, onto an older player", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kPlyr, playerID_, olderPlayer)}, 1025},
      {"the count one higher, onto older settings", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kPref, 0, olderSettings)}, 1},
      {"the count one higher, onto an older deal", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kSave, saveID_, otherSeed)}, 1},
      {"the count one higher, onto older moves", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kUndm, undoID_, oneMoveFewer)}, 1},
      {"the count one higher, onto an older list of won deals", all, {S, P, D, H, W, B}, {}, nullptr, false,
       nullptr, {older(kWins, 5, [](Bytes& b) { b = Bytes{0, 0, 0, 1, 0, 0, 0, 7}; })}, 1},
      {"the count two higher, onto an older player and deal", all, {S, P, D, H, W, B}, {}, nullptr, false, nullptr,
       {older(kPlyr, playerID_, olderPlayer), older(kSave, saveID_, otherSeed)}, 2},
      // Every save writes the list of each game type: one whose entry is
      // damaged is told, by the game it belongs to.
      {"the entry of a list of won deals of another type", all, {S, P, D, H, B}, {W},
       listEntry(5, [](uint8_t* e) { e[11] ^= 1; }), false, wins5Lost.c_str()},  // 'Winr'
      {"the entry of a list of won deals of another id", all, {S, P, D, H, B}, {W},
       listEntry(5, [](uint8_t* e) { e[13] ^= 32; }), false, wins5Lost.c_str()},  // 37
      {"the entry of a list of won deals a copy of the one before it", all, {S, P, D, H, B}, {W},
       listEntry(5, [](uint8_t* e) { std::copy_n(e - 16, 16, e); }), false, wins5Lost.c_str()},
      {"three lists of won deals gone", [](StoredRecord& r) { return r.entry.type != kWins || r.entry.id > 2; },
       {S, P, D, H, B}, {W}, nullptr, false, "3 of the 23 lists of won deals"},
      {"the last list of won deals' entry of another type", all, {S, P, D, H, B}, {W},
       listEntry(22, [](uint8_t* e) { e[11] ^= 1; }), false, harvestMoonLost.c_str()},  // 'Winr'
      // The lists an older build never wrote are not lost where the file
      // is damaged otherwise.
      {"the first ten lists of won deals and none after, with a deal not one deck",
       [](StoredRecord& r) {
         if (r.entry.type == kSave) r.bytes[SavedGameCodec::kPilesAt + 2] = r.bytes[SavedGameCodec::kPilesAt + 3];
         return r.entry.type != kWins || r.entry.id < 10;
       },
       {S, P, W, B}, {D, H}},
      {"nothing of the index can be read", all, {}, {},
       [](Bytes* file) {
         std::mt19937 random(11);
         for (uint8_t& b : *file) b = uint8_t(random());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rewrite(c.change);
    if (c.damage || !c.older.empty()) {
      Bytes file = ReadAll(path_);
      if (c.damage) c.damage(&file);
      if (!c.older.empty()) file = WithOlderEntries(file, c.older, c.raise);
      WriteAll(path_, file);
    }
    PrefsSalvage salvage;
    ASSERT_TRUE(SalvagePrefsFile(path_.c_str(), &salvage));
    auto listed = [](const std::vector<int>& list, int item) {
      return std::find(list.begin(), list.end(), item) != list.end();
    };
    for (int part = 0; part < kStoredPartCount; ++part) {
      EXPECT_EQ(salvage.kept[part], listed(c.kept, part)) << "part " << part;
      EXPECT_EQ(salvage.lost[part], listed(c.lost, part)) << "part " << part;
    }
    for (int piece = 0; piece < kLostPieceCount; ++piece)
      EXPECT_EQ(salvage.lostPiece[piece], listed(c.lost, kPieces + piece)) << "piece " << piece;
    auto names = [](const std::vector<int>& items) {
      std::string list;
      for (int item : items) {
        const int32_t name = item >= kPieces ? 851 + item - kPieces : 843 + item;
        list += (list.empty() ? "" : ", ") + std::string(StringText(name));
      }
      return list.empty() ? std::string(StringText(842)) : list;
    };
    const std::string message = DamagedPrefsMessage(salvage);
    EXPECT_EQ(salvage.nothingRead, c.cannotBeTold);
    // The "Kept:" line names the parts kept and nothing lost; the "Lost:"
    // line what went, exactly.
    const std::string keptLine = std::string(StringText(840)) + " " + names(c.kept) + ".\n";
    EXPECT_NE(message.find(keptLine), std::string::npos) << message;
    const std::string lostLine = c.cannotBeTold ? StringText(850) : c.lostLine ? c.lostLine : names(c.lost);
    EXPECT_NE(message.find(std::string(StringText(841)) + " " + lostLine + "."), std::string::npos) << message;
    const std::vector<StoredRecord> now = RecordsOf(path_);
    for (const StoredRecord& o : c.older) {
      EXPECT_FALSE(std::any_of(now.begin(), now.end(), [&](const StoredRecord& n) {
        return n.entry.type == o.entry.type && n.entry.id == o.entry.id && n.bytes == o.bytes;
      })) << "an older record came back, of type " << std::hex << o.entry.type << std::dec << ", id " << o.entry.id;
    }
    for (const StoredRecord& r : RecordsOf(path_)) {
      if (r.entry.type != kPlyr) continue;
      const int16_t saveID = int16_t(KeyFileCodec::GetU16(&r.bytes[PlayerCodec::kSaveIDAt]));
      const int16_t undoID = int16_t(KeyFileCodec::GetU16(&r.bytes[PlayerCodec::kUndoIDAt]));
      WIBKeyFile file;
      ASSERT_EQ(file.Open(path_.c_str(), 0, 0, 0), 0);
      EXPECT_TRUE(saveID == -1 || file.Exists(kSave, saveID) == 0) << "the player names a deal the file lacks";
      EXPECT_TRUE(undoID == -1 || file.Exists(kUndh, undoID) == 0) << "the player names a history the file lacks";
    }
    unlink(salvage.copyPath.c_str());
  }
}

// A record that cannot be read once the file is open stops the saving:
// the deal and its history are never saved over with a new deal or an
// empty history.
TEST_F(HostileFiles, AFailedReadOfTheDealOrItsHistoryStopsTheSaving) {
  const std::vector<StoredRecord> stored = RecordsOf(path_);
  for (int32_t type : {kSave, kUndm}) {
    SCOPED_TRACE(type == kSave ? "the deal" : "the history");
    Load();
    ASSERT_TRUE(PrefsFileIsSaving());
    // The file is cut where the record lies, behind the open file's back.
    const auto record = std::find_if(stored.begin(), stored.end(), [&](const StoredRecord& r) {
      return r.entry.type == type;
    });
    ASSERT_NE(record, stored.end());
    ASSERT_EQ(truncate(path_.c_str(), off_t(record->entry.offset)), 0);
    if (type == kSave) gSavedGame.ReadFile();
    else gUndoManager.Load();
    EXPECT_FALSE(PrefsFileIsSaving());
    WriteAll(path_, sound_);
    SavePrefs();
    SaveCurrentPlayer();
    Unload();
    EXPECT_EQ(ReadAll(path_), sound_) << "the file was written";
  }
}

// Where nothing can be saved but the file reads whole, the player's own
// file is shown for the session -- and left as it is.
TEST_F(HostileFiles, WhereNothingCanBeSavedThePlayersOwnFileIsShown) {
  const int16_t moves = SoundMoves();
  // The new file each save makes beside the file cannot be made.
  ASSERT_EQ(mkdir((path_ + ".new").c_str(), 0700), 0);
  Load();
  EXPECT_FALSE(PrefsFileIsSaving());
  ExpectAllLoaded(moves);
  SavePrefs();
  SaveCurrentPlayer();
  Unload();
  rmdir((path_ + ".new").c_str());
  EXPECT_EQ(ReadAll(path_), sound_) << "the file was written";
}

// Where the header does not hold together, the entries are guessed from the
// index area, and the spare entries there may be stale ones an earlier save
// left.  A guess is taken only where it costs nothing: under a key of its
// own, for bytes that no record taken claims, and never for bytes of the
// index area.  Each stale entry here is one the salvage would take but for
// one of these rules; the new file holds the sound file's records and
// nothing else, and nothing is told as lost.
TEST_F(HostileFiles, AGuessedEntryIsTakenOnlyWhereItCostsNothing) {
  const std::vector<StoredRecord> stored = RecordsOf(path_);
  // The sound file's entries with one spare entry after them, all of them
  // guessed: the count is one no file holds.
  const Bytes laidOut = LayOut(stored, KeyFileCodec::kVersionCurrent, Bytes(16));
  const size_t spareAt = 12 + 16 * stored.size();
  const Entry prefs = KeyFileCodec::DecodeEntry(&laidOut[EntryOf(laidOut, kPref)]);
  const Entry save = KeyFileCodec::DecodeEntry(&laidOut[EntryOf(laidOut, kSave)]);
  ASSERT_LT(prefs.offset + 32, save.offset) << "the preferences record lies just before the deal";
  // A background list: a type the salvage takes, with no check of its bytes.
  const int32_t kBgPt = FourCharCode("bgPt");
  struct Case {
    const char* name;
    Entry stale;
    Bytes after;  // bytes added at the end of the file
    bool countHolds = false;  // the count left as it is: the spare entry is read for a record it lacks
  };
  const std::vector<Case> cases = {
      {"a key in use, for bytes of its own past the last record", Entry{uint32_t(laidOut.size()), 8, kWins, 5},
       Bytes{0, 0, 0, 1, 0, 0, 0xCC, 0xCC, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"inside the record before it", Entry{prefs.offset + 16, 16, kBgPt, 0}, {}},
      {"on the first bytes of the record after it", Entry{save.offset, 16, kBgPt, 0}, {}},
      {"inside the index area", Entry{KeyFileCodec::kHeaderSize, 16, kBgPt, 0}, {}},
      // A background list is one every save may write, and the file lacks
      // one: where the header holds together, the index area ends at its
      // data start, and the bytes past the spare entry are still in it.
      {"inside the index area, past the spare entry, where the header holds together",
       Entry{uint32_t(spareAt + 16), 16, kBgPt, 0}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = c.countHolds ? LayOut(stored, KeyFileCodec::kVersionCurrent, Bytes(32)) : laidOut;
    file.insert(file.end(), c.after.begin(), c.after.end());
    KeyFileCodec::EncodeEntry(&file[spareAt], c.stale);
    if (!c.countHolds) KeyFileCodec::PutU32(&file[2], 0x7FFFFFF0);
    WriteAll(path_, file);
    PrefsSalvage salvage;
    ASSERT_TRUE(SalvagePrefsFile(path_.c_str(), &salvage));
    for (int part = 0; part < kStoredPartCount; ++part) EXPECT_FALSE(salvage.lost[part]) << "part " << part;
    const std::vector<StoredRecord> now = RecordsOf(path_);
    EXPECT_EQ(now.size(), stored.size()) << "the new file holds other records than the sound file's";
    for (const StoredRecord& r : stored) {
      EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const StoredRecord& n) {
        return n.entry.type == r.entry.type && n.entry.id == r.entry.id && n.bytes == r.bytes;
      })) << "record of type " << std::hex << r.entry.type << std::dec << ", id " << r.entry.id;
    }
    unlink(salvage.copyPath.c_str());
  }
}

// Where nothing can be saved and the file holds a record the loaders would
// drop, the file is not shown for the session: it starts from the
// defaults, and the file is left as it is, with no copy beside it.
TEST_F(HostileFiles, WhereNothingCanBeSavedAFileWithADamagedRecordGivesTheDefaults) {
  ChangeSave([](Bytes& save) { save[SavedGameCodec::kPilesAt + 2] = save[SavedGameCodec::kPilesAt + 3]; });
  const Bytes damaged = ReadAll(path_);
  ASSERT_EQ(mkdir((path_ + ".new").c_str(), 0700), 0);
  Load();
  EXPECT_FALSE(PrefsFileIsSaving());
  EXPECT_FALSE(PlayerKept()) << "the player was read from the file";
  EXPECT_FALSE(ListKept()) << "a won-deal list was read from the file";
  SavePrefs();
  SaveCurrentPlayer();
  Unload();
  rmdir((path_ + ".new").c_str());
  EXPECT_EQ(ReadAll(path_), damaged) << "the file was written";
  struct stat info;
  EXPECT_NE(stat((path_ + ".damaged-1").c_str(), &info), 0) << "a copy was made";
}

}  // namespace
