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
//                                  hearts, "3S-" a face-down three of spades)
//   qel_records FILE TYPE ID       prints that record as a hex dump
//   qel_records -p FILE TYPE ID    prints it as plain hex digits on one line
//
// TYPE is four characters ("pref") or a number in hex ("0x70726566").  The
// exit status is 0 on success, 1 when the file or record cannot be read and
// 2 for wrong arguments.
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
#include "framework/ErrorCode.h"
#include "framework/WIBKeyFile.h"
#include "shell/BackgroundCatalogueCodec.h"
#include "shell/PlayerCodec.h"
#include "shell/PrefsCodec.h"
#include "shell/PrefsSalvage.h"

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
               "TYPE is four characters or a hex number such as 0x70726566.\n");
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

int ListIndex(WIBKeyFile& file) {
  std::printf("version %u, %" PRIu32 " records, data start %" PRIu32 "\n", unsigned(file.Version()),
              file.Count(), file.DataStart());
  std::printf("%-10s %6s %10s %10s\n", "type", "id", "offset", "size");
  KeyFileCodec::Entry entry;
  for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) {
    char type[16];
    FormatType(entry.type, type);
    std::printf("%-10s %6d %10" PRIu32 " %10" PRIu32 "\n", type, int(entry.id), entry.offset, entry.size);
  }
  return 0;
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

// A whole record read from the file.
struct Stored {
  std::vector<uint8_t> bytes;
  bool read = false;
};

Stored ReadStored(WIBKeyFile& file, int32_t type, int16_t id) {
  Stored stored;
  int32_t size = 0;
  if (file.GetSize(type, id, &size) != 0 || size < 1) return stored;
  stored.bytes.resize(size_t(size));
  stored.read = file.Read(type, id, stored.bytes.data()) == 0;
  return stored;
}

// The player naming the history of this id, and the seed of that player's
// deal (0 for a player without one).  False when no player names it.
bool PlayerNamingHistory(WIBKeyFile& file, int16_t undoID, uint32_t* dealSeed) {
  const int32_t plyr = FourCharCode("plyr");
  int32_t players = 0;
  file.CountIDs(plyr, &players);
  for (int32_t n = 0; n < players; ++n) {
    int16_t id = 0;
    if (file.GetIndID(plyr, n, &id) != 0) continue;
    const Stored player = ReadStored(file, plyr, id);
    if (!player.read || PlayerCodec::Check(player.bytes.data(), uint32_t(player.bytes.size()))) continue;
    if (int16_t(KeyFileCodec::GetU16(&player.bytes[PlayerCodec::kUndoIDAt])) != undoID) continue;
    const int16_t saveID = int16_t(KeyFileCodec::GetU16(&player.bytes[PlayerCodec::kSaveIDAt]));
    const Stored deal = ReadStored(file, FourCharCode("save"), saveID);
    *dealSeed = 0;
    if (saveID != -1 && deal.read && deal.bytes.size() >= size_t(SavedGameCodec::kSeedAt) + 4)
      *dealSeed = KeyFileCodec::GetU32(&deal.bytes[SavedGameCodec::kSeedAt]);
    return true;
  }
  return false;
}

// Whether the record passes the check the game makes before it takes it
// up, and why not.
void PrintCheck(WIBKeyFile& file, int32_t type, int16_t id, const uint8_t* bytes, int32_t size) {
  const char* damage = nullptr;
  if (type == FourCharCode("undh") || type == FourCharCode("undm")) {
    // A history is checked whole, over the deal of the player naming it.
    const Stored header = ReadStored(file, FourCharCode("undh"), id);
    const Stored moves = ReadStored(file, FourCharCode("undm"), id);
    uint32_t seed = 0;
    if (!header.read || !moves.read)
      damage = "the history's other record is missing";
    else if (!PlayerNamingHistory(file, id, &seed))
      damage = "no player names it";
    else
      damage = UndoCodec::CheckStored(header.bytes.data(), int64_t(header.bytes.size()), moves.bytes.data(),
                                      int64_t(moves.bytes.size()), seed);
  } else if (IsBackgroundList(type)) {
    std::printf("  check: none, the game never reads it back\n");
    return;
  } else {
    damage = CheckStoredRecord(type, id, bytes, uint32_t(size));
  }
  if (damage) std::printf("  check: fails: %s\n", damage);
  else std::printf("  check: passes\n");
}

void PrintRecords(WIBKeyFile& file) {
  KeyFileCodec::Entry entry;
  for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) {
    void* block = nullptr;
    if (file.ReadAlloc(entry.type, entry.id, &block) != 0) {
      std::free(block);
      continue;
    }
    char type[16];
    FormatType(entry.type, type);
    std::printf("\n%s %d\n", type, int(entry.id));
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    if (IsGameRecord(entry.type)) {
      PrintCheck(file, entry.type, entry.id, bytes, int32_t(entry.size));
      PrintFields(entry.type, bytes, int32_t(entry.size));
    } else {
      std::printf("  (not a record of the game)\n");
    }
    std::free(block);
  }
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

  WIBKeyFile file;
  int32_t err = file.Open(path, kKeyFileNoCreate, 0, 0);  // read-only, never created
  if (err != 0) return Fail(path, err);
  if (operands == 1) {
    ListIndex(file);
    PrintRecords(file);
    return 0;
  }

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
