// qel_records: reads a keyed record file (the player's data file) without
// changing it.
//
//   qel_records FILE               lists the index: one line per record with
//                                  its type, id, offset and size; then every
//                                  record the game stores ('pref', 'Wins',
//                                  'plyr', 'save', 'undh', 'undm', 'bgPt',
//                                  'bgPP', 'bgGr'), whether it passes the
//                                  check the game makes before it takes it
//                                  up and why not, and its fields, the saved
//                                  piles as cards ("QH+" a face-up queen of
//                                  hearts, "3S-" a face-down three of spades);
//                                  last, a line saying what the game's start
//                                  would do with the file: take it whole, or
//                                  find it damaged, keep a copy and make a
//                                  new file, keeping and losing what the
//                                  alert at the start would name.  Where the
//                                  index is damaged, or a damaged count
//                                  leaves records out, the records listed
//                                  are those the salvage reads.
//   qel_records FILE TYPE ID       prints that record as a hex dump
//   qel_records -p FILE TYPE ID    prints it as plain hex digits on one line
//
// TYPE is four characters ("pref") or a number in hex ("0x70726566").  The
// names of what the start keeps and loses come from the game's strings,
// QEL.txt in its data folder: the folder QEL_DEMO_DATA names, else the
// source tree's data folder; without them the last line gives the verdict
// alone.
//
// Exit status: 0 when the game's start would take the file whole (with a
// TYPE and ID: the record was printed); 1 when it would not (it finds the
// file damaged, or cannot open or read it), or when the file or record
// cannot be read; 2 for wrong arguments.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
#include "framework/ErrorCode.h"
#include "framework/KeyFileSalvage.h"
#include "framework/StringResources.h"
#include "framework/WIBKeyFile.h"
#include "shell/BackgroundCatalogueCodec.h"
#include "shell/PlayerCodec.h"
#include "shell/PrefsCheck.h"
#include "shell/PrefsCodec.h"
#include "shell/PrefsSalvage.h"

#ifndef QEL_RECORDS_DATA_DIR
#define QEL_RECORDS_DATA_DIR "data"
#endif

namespace {

const char* Explain(int32_t err) {
  switch (err) {
    case kKeyErrOpenFailed: return "cannot open the file";
    case kKeyErrBadVersion: return "not a record file (unknown version)";
    case kKeyErrNoMemory: return "out of memory";
    case kKeyErrNotFound: return "no such record";
    case kKeyErrRead: return "damaged or truncated file";
    case kKeyErrSeek: return "seek failed";
    case kErrNotOpen: return "file not open";
    case kErrOutOfMemory: return "out of memory";
    default: return "error";
  }
}

int Fail(const char* what, int32_t err) {
  std::fprintf(stderr, "qel_records: %s: %s (error %d)\n", what, Explain(err), int(err));
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qel_records FILE\n"
               "       qel_records [-p] FILE TYPE ID\n"
               "TYPE is four characters or a hex number such as 0x70726566.\n"
               "Exit status: 0 when the game's start would take FILE whole, or the record\n"
               "was printed; 1 when the start would not, or FILE or the record cannot be\n"
               "read; 2 for wrong arguments.\n");
  return 2;
}

// Four printable characters in quotes, else the number in hex.
void FormatType(int32_t type, char out[16]) {
  uint32_t code = uint32_t(type);
  char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  bool printable = true;
  for (char c : chars) printable = printable && c >= 0x20 && c <= 0x7E;
  if (printable)
    std::snprintf(out, 16, "'%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
  else
    std::snprintf(out, 16, "0x%08" PRIX32, code);
}

bool ParseType(const char* text, int32_t* type) {
  size_t length = std::strlen(text);
  if (length == 6 && text[0] == '\'' && text[5] == '\'') {
    text += 1;
    length = 4;
  }
  if (length == 4 && !(text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))) {
    *type = int32_t((uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
                    (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3])));
    return true;
  }
  if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text + 2, &end, 16);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) return false;
    *type = int32_t(uint32_t(value));
    return true;
  }
  return false;
}

bool ParseId(const char* text, int16_t* id) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < INT16_MIN || value > INT16_MAX) return false;
  *id = int16_t(value);
  return true;
}

void PrintEntry(const KeyFileCodec::Entry& entry, const char* note = "") {
  char type[16];
  FormatType(entry.type, type);
  std::printf("%-10s %6d %10" PRIu32 " %10" PRIu32 "%s\n", type, int(entry.id), entry.offset, entry.size, note);
}

void PrintIndexHeading() { std::printf("%-10s %6s %10s %10s\n", "type", "id", "offset", "size"); }

void ListIndex(WIBKeyFile& file) {
  std::printf("version %u, %" PRIu32 " records, data start %" PRIu32 "\n", unsigned(file.Version()),
              file.Count(), file.DataStart());
  PrintIndexHeading();
  KeyFileCodec::Entry entry;
  for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) PrintEntry(entry);
}

void HexDump(const uint8_t* data, int32_t size) {
  for (int32_t line = 0; line < size; line += 16) {
    std::printf("%08" PRIx32 " ", uint32_t(line));
    for (int32_t i = line; i < line + 16; ++i) {
      if (i < size) std::printf(" %02x", data[i]);
      else std::printf("   ");
    }
    std::printf("  |");
    for (int32_t i = line; i < line + 16 && i < size; ++i)
      std::putchar(data[i] >= 0x20 && data[i] <= 0x7E ? data[i] : '.');
    std::printf("|\n");
  }
}

// --- the game's records, field by field -------------------------------------------

void PrintNumbers(const char* name, const uint32_t* values, int n, bool isSigned = false) {
  std::printf("  %-18s", name);
  for (int i = 0; i < n; ++i) {
    if (isSigned) std::printf(" %d", int(int32_t(values[i])));
    else std::printf(" %" PRIu32, values[i]);
  }
  std::printf("\n");
}

void PrintPrefs(const uint8_t* bytes) {
  static PrefsData p;
  PrefsCodec::Decode(bytes, &p);
  std::printf("  version %u\n  window size code %u\n  content width %d\n  content height %d\n",
              unsigned(p.version), unsigned(p.windowSize), int(p.contentWidth), int(p.contentHeight));
  std::printf("  window top %d\n  window left %d\n  game type %u\n  player name \"%s\"\n",
              int(p.windowTop), int(p.windowLeft), unsigned(p.gameType), p.playerName);
  std::printf("  number of players %d\n  save counter %d\n  background names %d\n",
              int(p.numPlayers), int(p.saveCounter), int(p.numBackgrounds));
  for (int i = 0; i < p.numBackgrounds && i < kMaxBackgroundNames; ++i)
    std::printf("    %d \"%s\"\n", i, p.backgroundNames[i]);
  std::printf("  'bgPt' entries %d\n  'bgPP' entries %d\n  'bgGr' entries %d\n",
              int(p.numPictureEntries), int(p.numPatternEntries), int(p.numGradientEntries));
}

void PrintWins(const uint8_t* bytes, int32_t size) {
  uint32_t* list = PrefsCodec::DecodeWins(bytes, size);
  if (!list) {
    std::printf("  (too short for a count)\n");
    return;
  }
  const uint32_t stored = size >= 4 ? KeyFileCodec::GetU32(bytes) : 0;
  std::printf("  count %" PRIu32, stored);
  if (stored != list[0]) std::printf(" (%" PRIu32 " readable)", list[0]);
  std::printf("\n  seeds");
  for (uint32_t i = 1; i <= list[0]; ++i) std::printf(" %" PRIx32, list[i]);
  std::printf("\n");
  delete[] list;
}

void PrintPlayer(const uint8_t* bytes) {
  static PlayerRecord r;
  PlayerCodec::Decode(bytes, &r);
  std::printf("  id %d\n  saveID %d\n  undoID %d\n  name \"%s\"\n", int(r.id), int(r.saveID),
              int(r.undoID), r.name);
  std::printf("  statistics, one entry per game type 0-22:\n");
  const PlayerStatistics& s = r.stats;
  PrintNumbers("won", s.won, kNumGameTypes);
  PrintNumbers("played", s.played, kNumGameTypes);
  PrintNumbers("recorded", s.recorded, kNumGameTypes);
  PrintNumbers("scoreSum", s.scoreSum, kNumGameTypes);
  PrintNumbers("timeSum", s.timeSum, kNumGameTypes);
  PrintNumbers("streak", reinterpret_cast<const uint32_t*>(s.streak), kNumGameTypes, true);
  PrintNumbers("bestStreak", s.bestStreak, kNumGameTypes);
  PrintNumbers("worstStreak", s.worstStreak, kNumGameTypes);
  uint32_t marked[kNumGameTypes];
  for (int t = 0; t < kNumGameTypes; ++t) marked[t] = s.bestStreakMarked[t];
  PrintNumbers("bestStreakMarked", marked, kNumGameTypes);
  PrintNumbers("quickest", s.quickest, kNumGameTypes);
  PrintNumbers("wonListPlayed", s.wonListPlayed, kNumGameTypes);
  PrintNumbers("wonListWon", s.wonListWon, kNumGameTypes);
  PrintNumbers("undoSum", s.undoSum, kNumGameTypes);
  PrintNumbers("helpWins", s.helpWins, kNumGameTypes);
  PrintNumbers("helpCount", s.helpCount, kNumGameTypes);
  std::printf("  dealSeconds %" PRIu32 "\n  dealUndos %" PRIu32 "\n", r.dealSeconds, r.dealUndos);
  const struct {
    const char* name;
    int16_t value;
  } shorts[] = {
      {"optSound", r.optSound},           {"optMusic", r.optMusic},
      {"optSidePanel", r.optSidePanel},   {"optHandCursor", r.optHandCursor},
      {"optWinnableOnly", r.optWinnableOnly}, {"optAnimation", r.optAnimation},
      {"backgroundKind", r.backgroundKind}, {"optAutoPlay", r.optAutoPlay},
      {"optResultsDialog", r.optResultsDialog}, {"optScoreBox", r.optScoreBox},
      {"optInvertShift", r.optInvertShift}, {"optConfirmAbandon", r.optConfirmAbandon},
      {"optRandomGameType", r.optRandomGameType}, {"optEventSounds", r.optEventSounds},
      {"displayOption", r.displayOption}, {"musicVolume", r.musicVolume},
      {"frozenScore", r.frozenScore},     {"playlistCount", r.playlistCount},
      {"songCount", r.songCount},         {"musicNoPause", r.musicNoPause},
      {"useMusicCommand", r.useMusicCommand},
  };
  for (const auto& f : shorts) std::printf("  %s %d\n", f.name, int(f.value));
  std::printf("  backgroundName \"%s\"\n  comparisonName \"%s\"\n  musicCommand \"%s\"\n",
              r.backgroundName, r.comparisonName, r.musicCommand);
  for (int i = 0; i < r.playlistCount && i < kMaxSongs; ++i)
    std::printf("  song %d \"%s\"%s, order %d\n", i, r.songPaths[i], r.songFromCD[i] ? " (CD)" : "",
                int(r.songOrder[i]));
}

// "QH+" for a face-up queen of hearts, "3S-" for a face-down three of
// spades; an invalid code as "?xx" in hex.
void FormatCard(uint8_t code, char out[8]) {
  static const char* const kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = " SCDH";
  int16_t rank, suit;
  uint8_t up;
  if (!DecodeCardByte(code, &rank, &suit, &up)) {
    std::snprintf(out, 8, "?%02x", code);
    return;
  }
  std::snprintf(out, 8, "%s%c%c", kRanks[rank], kSuits[suit], up ? '+' : '-');
}

void PrintSavedGame(const uint8_t* bytes) {
  static CSavedGame g;
  SavedGameCodec::Decode(bytes, &g);
  std::printf("  title \"%s\"\n  gameType %d\n  seed %" PRIu32 " (0x%" PRIx32 ")\n", g.title,
              int(g.gameType), g.seed, g.seed);
  std::printf("  dealWon %u\n  fromWonList %u\n  helpUsed %u\n  pullCount %u\n", unsigned(g.dealWon),
              unsigned(g.fromWonList), unsigned(g.helpUsed), unsigned(g.pullCount));
  for (int k = 0; k < kSavedPiles; ++k) {
    const SavedPile& pile = g.piles[k];
    if (pile.count == 0) continue;
    std::printf("  pile %d (%u):", k + 1, unsigned(pile.count));
    for (int j = 0; j < pile.count; ++j) {
      char card[8];
      FormatCard(pile.cards[j], card);
      std::printf(" %s", card);
    }
    std::printf("\n");
  }
  std::printf("  challenge %u\n  challengeSpec \"%s\" type 0x%08" PRIx32 "\n", unsigned(g.challenge),
              g.challengePath, g.challengeFileType);
}

void PrintUndoHeader(const uint8_t* bytes) {
  const UndoCodec::Header h = UndoCodec::DecodeHeader(bytes);
  std::printf("  moveMade %" PRIu32 "\n  count %d\n  position %d\n  capacity %d\n", h.moveMade,
              int(h.count), int(h.position), int(h.capacity));
}

void PrintUndoMoves(const uint8_t* bytes, int32_t size) {
  for (int32_t i = 0; (i + 1) * UndoCodec::kRecordSize <= size; ++i) {
    const UndoRecord r = UndoCodec::DecodeRecord(bytes + i * UndoCodec::kRecordSize);
    if (i == 0) {
      uint32_t seed = 0;
      std::printf("  0: deal, automatic play %d", int(UndoCodec::AutoPlayOfDealRecord(r)));
      if (UndoCodec::SeedOfDealRecord(r, &seed)) std::printf(", seed %" PRIu32, seed);
      std::printf("\n");
      continue;
    }
    std::printf("  %d: from pile %d index %d to pile %d index %d, flip %" PRIu32 ", forced %" PRIu32 "\n",
                int(i), int(r.fromPile), int(r.fromIndex), int(r.toPile), int(r.toIndex), r.flip,
                r.forced);
  }
}

// One background list: entries of BGInfoCodec::kSize bytes.
void PrintBackgrounds(const uint8_t* bytes, int32_t size) {
  if (size % BGInfoCodec::kSize != 0)
    std::printf("  (%" PRId32 " bytes; not a whole number of %d-byte entries)\n", size, int(BGInfoCodec::kSize));
  for (int32_t i = 0; (i + 1) * BGInfoCodec::kSize <= size; ++i) {
    static BGInfo info;
    BGInfoCodec::Decode(bytes + i * BGInfoCodec::kSize, &info);
    std::printf("  %d: fileIndex %d, resID %d, kind %d, \"%s\"\n", int(i), int(info.fileIndex), int(info.resID),
                int(info.kind), info.name);
  }
}

bool IsBackgroundList(int32_t type) {
  return type == FourCharCode("bgPt") || type == FourCharCode("bgPP") || type == FourCharCode("bgGr");
}

bool IsGameRecord(int32_t type) {
  for (int32_t ours : {FourCharCode("pref"), FourCharCode("Wins"), FourCharCode("plyr"), FourCharCode("save"),
                       FourCharCode("undh"), FourCharCode("undm")})
    if (type == ours) return true;
  return IsBackgroundList(type);
}

// Prints one record of a type the game stores, field by field.
void PrintFields(int32_t type, const uint8_t* bytes, int32_t size) {
  auto sized = [size](int32_t expected) {
    if (size == expected) return true;
    std::printf("  (%" PRId32 " bytes; a sound record has %" PRId32 ")\n", size, expected);
    return false;
  };
  if (type == FourCharCode("pref")) {
    if (sized(kPrefsRecordSize)) PrintPrefs(bytes);
  } else if (type == FourCharCode("Wins")) {
    PrintWins(bytes, size);
  } else if (type == FourCharCode("plyr")) {
    if (sized(kPlayerRecordSize)) PrintPlayer(bytes);
  } else if (type == FourCharCode("save")) {
    if (sized(kSavedGameRecordSize)) PrintSavedGame(bytes);
  } else if (type == FourCharCode("undh")) {
    if (sized(UndoCodec::kHeaderSize)) PrintUndoHeader(bytes);
  } else if (type == FourCharCode("undm")) {
    PrintUndoMoves(bytes, size);
  } else if (IsBackgroundList(type)) {
    PrintBackgrounds(bytes, size);
  }
}

// The records listed: those of the file's index where it opens, then those
// the salvage of a damaged file reads besides (or instead, where the index
// does not open).  A record's bytes are read when asked for.
class Records {
 public:
  Records(WIBKeyFile* file, const KeyFileSalvage* salvage) : file_(file), salvage_(salvage) {}

  // A record of the file's index, or one the salvage reads.
  void AddFromFile(const KeyFileCodec::Entry& entry) { Add(entry, false); }
  void AddFromSalvage(const KeyFileCodec::Entry& entry) { Add(entry, true); }

  size_t Size() const { return listed_.size(); }
  const KeyFileCodec::Entry& EntryAt(size_t n) const { return listed_[n].entry; }

  // The bytes of the n-th record, or of the first listed under a key;
  // false when there is none or it cannot be read.
  bool BytesAt(size_t n, std::vector<uint8_t>* bytes) const {
    const Listed& r = listed_[n];
    if (r.entry.size < 1) return false;
    if (r.fromSalvage) {
      const uint8_t* first = salvage_->Bytes(r.entry);
      bytes->assign(first, first + r.entry.size);
      return true;
    }
    bytes->resize(r.entry.size);
    return file_->Read(r.entry.type, r.entry.id, bytes->data()) == 0;
  }
  bool BytesOf(int32_t type, int16_t id, std::vector<uint8_t>* bytes) const {
    const auto found = byKey_.find({type, id});
    return found != byKey_.end() && BytesAt(found->second, bytes);
  }

  // The histories the players name, each with the deal of the first player
  // naming it (-1 for none), found in one pass over the players: only a
  // player that passes its check names anything.
  void FindPlayersHistories() {
    std::vector<uint8_t> player;
    for (size_t n = 0; n < listed_.size(); ++n) {
      if (listed_[n].entry.type != FourCharCode("plyr") || !BytesAt(n, &player)) continue;
      if (PlayerCodec::Check(player.data(), uint32_t(player.size()))) continue;
      const int16_t undoID = int16_t(KeyFileCodec::GetU16(&player[PlayerCodec::kUndoIDAt]));
      const int16_t saveID = int16_t(KeyFileCodec::GetU16(&player[PlayerCodec::kSaveIDAt]));
      if (undoID != -1) dealOfHistory_.emplace(undoID, saveID);
    }
  }
  // The player naming the history of this id, and the seed of that
  // player's deal (0 for a player without one).  False when no player
  // names it.
  bool PlayerNamingHistory(int16_t undoID, uint32_t* dealSeed) const {
    const auto found = dealOfHistory_.find(undoID);
    if (found == dealOfHistory_.end()) return false;
    std::vector<uint8_t> deal;
    *dealSeed = 0;
    if (found->second != -1 && BytesOf(FourCharCode("save"), found->second, &deal) &&
        deal.size() >= size_t(SavedGameCodec::kSeedAt) + 4)
      *dealSeed = KeyFileCodec::GetU32(&deal[SavedGameCodec::kSeedAt]);
    return true;
  }

 private:
  struct Listed {
    KeyFileCodec::Entry entry;
    bool fromSalvage;
  };
  void Add(const KeyFileCodec::Entry& entry, bool fromSalvage) {
    byKey_.emplace(std::make_pair(entry.type, entry.id), listed_.size());
    listed_.push_back({entry, fromSalvage});
  }

  WIBKeyFile* file_;
  const KeyFileSalvage* salvage_;
  std::vector<Listed> listed_;
  std::map<std::pair<int32_t, int16_t>, size_t> byKey_;  // the first listed under each key
  std::unordered_map<int16_t, int16_t> dealOfHistory_;
};

// Whether the record passes the check the game makes before it takes it
// up, and why not.
void PrintCheck(const Records& records, int32_t type, int16_t id, const uint8_t* bytes, int32_t size) {
  const char* damage = nullptr;
  if (type == FourCharCode("undh") || type == FourCharCode("undm")) {
    // A history is checked whole, over the deal of the player naming it.
    std::vector<uint8_t> header, moves;
    uint32_t seed = 0;
    if (!records.BytesOf(FourCharCode("undh"), id, &header) || !records.BytesOf(FourCharCode("undm"), id, &moves))
      damage = "the history's other record is missing";
    else if (!records.PlayerNamingHistory(id, &seed))
      damage = "no player names it";
    else
      damage = UndoCodec::CheckStored(header.data(), int64_t(header.size()), moves.data(), int64_t(moves.size()),
                                      seed);
  } else if (IsBackgroundList(type)) {
    std::printf("  check: none, the game never reads it back\n");
    return;
  } else {
    damage = CheckStoredRecord(type, id, bytes, uint32_t(size));
  }
  if (damage) std::printf("  check: fails: %s\n", damage);
  else std::printf("  check: passes\n");
}

void PrintRecords(const Records& records) {
  std::vector<uint8_t> bytes;
  for (size_t n = 0; n < records.Size(); ++n) {
    const KeyFileCodec::Entry& entry = records.EntryAt(n);
    if (!records.BytesAt(n, &bytes)) continue;
    char type[16];
    FormatType(entry.type, type);
    std::printf("\n%s %d\n", type, int(entry.id));
    if (IsGameRecord(entry.type)) {
      PrintCheck(records, entry.type, entry.id, bytes.data(), int32_t(entry.size));
      PrintFields(entry.type, bytes.data(), int32_t(entry.size));
    } else {
      std::printf("  (not a record of the game)\n");
    }
  }
}

// The entries the salvage reads that `records` does not list yet: listed
// under `heading`, those it believes added to `records`.
void ListSalvageEntries(const KeyFileSalvage& read, const char* heading, Records* records) {
  std::set<std::tuple<int32_t, int16_t, uint32_t, uint32_t>> listed;
  for (size_t n = 0; n < records->Size(); ++n) {
    const KeyFileCodec::Entry& e = records->EntryAt(n);
    listed.emplace(e.type, e.id, e.offset, e.size);
  }
  auto unlisted = [&](const KeyFileCodec::Entry& e) { return !listed.count({e.type, e.id, e.offset, e.size}); };
  std::vector<KeyFileCodec::Entry> believed, lost;
  for (const KeyFileCodec::Entry& e : read.entries)
    if (unlisted(e)) believed.push_back(e);
  for (const KeyFileCodec::Entry& e : read.lost)
    if (unlisted(e)) lost.push_back(e);
  if (believed.empty() && lost.empty()) return;
  std::printf("%s\n", heading);
  PrintIndexHeading();
  for (const KeyFileCodec::Entry& e : believed) {
    PrintEntry(e);
    records->AddFromSalvage(e);
  }
  for (const KeyFileCodec::Entry& e : lost) PrintEntry(e, "  cannot be believed");
}

// The header of a file whose index does not open, as its bytes hold it
// (where they hold one), and why the file does not hold together.
void PrintDamagedHeader(const KeyFileSalvage& read, const char* damage) {
  if (read.file.size() >= KeyFileCodec::kOldHeaderSize) {
    uint8_t bytes[KeyFileCodec::kHeaderSize] = {};
    std::memcpy(bytes, read.file.data(), std::min(read.file.size(), sizeof bytes));
    const KeyFileCodec::Header header = KeyFileCodec::DecodeHeader(bytes);
    std::printf("version %u, %" PRIu32 " records, data start %" PRIu32 "\n", unsigned(header.version),
                header.count, header.dataStart);
  }
  std::printf("header or index damaged: %s\n", damage);
}

// The game's strings, from its data folder.  Empty when loaded, else the
// path of the file that cannot be read.
std::string LoadGameStrings() {
  const char* named = std::getenv("QEL_DEMO_DATA");
  const std::string path = std::string(named && *named ? named : QEL_RECORDS_DATA_DIR) + "/QEL.txt";
  if (access(path.c_str(), R_OK) != 0) return path;
  LoadStringResources(path.c_str());
  return "";
}

// The last line: what the game's start would do with the file.  The exit
// status: 0 only when it would take the file whole.
int PrintVerdict(PrefsFileFound found, const PrefsSalvage& salvage) {
  switch (found) {
    case PrefsFileFound::kSound:
      std::printf("the game's start takes the file whole\n");
      return 0;
    case PrefsFileFound::kDamaged: {
      std::printf("the game's start finds the file damaged, keeps a copy of it and makes a new file");
      const std::string missing = LoadGameStrings();
      if (missing.empty())
        std::printf(". Kept: %s. Lost: %s.\n", KeptPartsText(salvage).c_str(), LostPartsText(salvage).c_str());
      else
        std::printf(" (what it keeps and loses is named in %s, which cannot be read)\n", missing.c_str());
      return 1;
    }
    case PrefsFileFound::kUnreadable:
      std::printf("the game's start cannot read the file\n");
      return 1;
    case PrefsFileFound::kCannotOpen:
      std::printf("the game's start cannot open the file\n");
      return 1;
  }
  return 1;
}

// Lists the file and says what the game's start would do with it.
int ListFile(const char* path) {
  WIBKeyFile file;
  const int32_t err = file.Open(path, kKeyFileNoCreate, 0, 0);  // read-only, never created
  if (err != 0 && !file.Damage()) return Fail(path, err);
  PrefsSalvage salvage;
  KeyFileSalvage read;
  const PrefsFileFound found = JudgePrefsFile(path, &salvage, &read);
  Records records(&file, &read);
  if (err == 0) {
    ListIndex(file);
    KeyFileCodec::Entry entry;
    for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) records.AddFromFile(entry);
    // What a damaged count leaves out.
    if (found == PrefsFileFound::kDamaged)
      ListSalvageEntries(read, "past the count, the salvage also reads:", &records);
  } else {
    PrintDamagedHeader(read, file.Damage());
    if (found == PrefsFileFound::kDamaged) ListSalvageEntries(read, "the salvage reads:", &records);
  }
  records.FindPlayersHistories();
  PrintRecords(records);
  return PrintVerdict(found, salvage);
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = argc > 1 && std::strcmp(argv[1], "-p") == 0;
  int first = plain ? 2 : 1;
  int operands = argc - first;
  if (!(operands == 3 || (operands == 1 && !plain))) return Usage();

  const char* path = argv[first];
  int32_t type = 0;
  int16_t id = 0;
  if (operands == 3 && !ParseType(argv[first + 1], &type)) {
    std::fprintf(stderr, "qel_records: bad record type '%s'\n", argv[first + 1]);
    return Usage();
  }
  if (operands == 3 && !ParseId(argv[first + 2], &id)) {
    std::fprintf(stderr, "qel_records: bad record id '%s'\n", argv[first + 2]);
    return Usage();
  }

  if (operands == 1) return ListFile(path);

  WIBKeyFile file;
  int32_t err = file.Open(path, kKeyFileNoCreate, 0, 0);  // read-only, never created
  if (err != 0) return Fail(path, err);

  void* block = nullptr;
  int32_t size = 0;
  err = file.GetSize(type, id, &size);
  if (err == 0) err = file.ReadAlloc(type, id, &block);
  if (err != 0) {
    char what[64];
    char typeText[16];
    FormatType(type, typeText);
    std::snprintf(what, sizeof what, "record %s %d", typeText, int(id));
    return Fail(what, err);
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  if (plain) {
    for (int32_t i = 0; i < size; ++i) std::printf("%02x", bytes[i]);
    std::printf("\n");
  } else {
    HexDump(bytes, size);
  }
  std::free(block);
  return 0;
}
