// The player's records byte for byte: every field of 'pref', 'plyr' and
// 'save' at its offset, big-endian; the 'Wins' list; the card code; and
// values out of range mended on reading.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/SavedGameCodec.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileCodec.h"
#include "shell/PlayerCodec.h"
#include "shell/PrefsCodec.h"
#include "support/PrefsFiles.h"

namespace {

using KeyFileCodec::GetU16;
using KeyFileCodec::GetU32;

// One field: where it lies, how wide it is, and how a test stores a value in
// the in-memory record.
template <typename Record>
struct Field {
  // Shown in the scoped trace, so a failure inside the loop over many fields names the field it
  // came from.
  const char* name;
  // Byte position in the encoded record where the field's first byte must appear.
  size_t offset;
  // Width 0 makes CheckField compare a terminated "Text" string and treat five bytes as the field
  // when scanning the rest for zeros.
  int width;  // 1, 2 or 4 bytes, or 0 for a text field
  // Receives the test value; the text setters ignore it and copy "Text" instead.
  std::function<void(Record&, uint32_t)> set;
};

// Assembles the field's value from the encoded bytes by width; CheckField calls it only for widths
// 1, 2 and 4, so the default case serves the 4-byte fields.
template <typename Record>
uint32_t ReadAt(const std::vector<uint8_t>& bytes, const Field<Record>& f) {
  switch (f.width) {
    case 1: return bytes[f.offset];
    case 2: return GetU16(&bytes[f.offset]);
    default: return GetU32(&bytes[f.offset]);
  }
}

// Encodes a zero record with only this field set, and checks that exactly
// its bytes carry the value.
template <typename Record, typename Encode>
void CheckField(const Field<Record>& f, size_t size, Encode encode) {
  // Each record's table holds dozens of fields, and this trace ties any failed expectation to the
  // one being checked.
  SCOPED_TRACE(f.name);
  // Kept on the heap because these records span tens of kilobytes; the prefs record alone has a
  // field at offset 51250.
  auto rec = std::make_unique<Record>();
  // The saved game (which has a class's table) starts all zero already.
  if constexpr (!std::is_polymorphic<Record>::value)
    std::memset(static_cast<void*>(rec.get()), 0, sizeof(Record));
  // Every byte of these values is nonzero and differs from its neighbours, so a swapped, shifted
  // or shortened write cannot match and every byte of the field stands out from the zeros around
  // it.
  const uint32_t value = f.width == 1 ? 0xA5 : f.width == 2 ? 0xA51C : 0xA51C3E07;
  if (f.width == 0) {
    f.set(*rec, 0);
  } else {
    f.set(*rec, value);
  }
  // The buffer starts zeroed, so the scan below proves that no byte outside the field is nonzero,
  // not that the encoder wrote it.
  std::vector<uint8_t> bytes(size);
  encode(bytes.data(), *rec);
  if (f.width == 0) {
    // Reading as a C string works because the copied terminator, and the zeroed record after it,
    // end the text within the field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[f.offset])), "Text");
  } else {
    EXPECT_EQ(ReadAt(bytes, f), value);
  }
  // A text field counts as the four letters plus their terminator; the player name at 18, for
  // example, exempts bytes 18 to 22 from the zero scan.
  const size_t width = f.width == 0 ? 5 : size_t(f.width);
  for (size_t i = 0; i < size; ++i) {
    if (i < f.offset || i >= f.offset + width) {
      // ASSERT stops at the first stray byte, so a misplaced field reports one position, not
      // thousands.
      ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
  }
}

// Writes the same five bytes, four letters and the terminator, into whichever text field a table
// entry names.
void SetText(char* field, uint32_t) { std::strcpy(field, "Text"); }

// The offsets follow from the field sizes: the name runs 18 to 39, and 200 background names of 256
// bytes from 46 end at 46 + 200 * 256 = 51246, where the picture count starts.
TEST(PrefsRecordLayout, EveryFieldAtItsOffset) {
  using F = Field<PrefsData>;
  const std::vector<F> fields = {
      {"version", 0, 2, [](PrefsData& p, uint32_t v) { p.version = uint16_t(v); }},
      {"window size", 2, 2, [](PrefsData& p, uint32_t v) { p.windowSize = uint16_t(v); }},
      {"content width", 4, 4, [](PrefsData& p, uint32_t v) { p.contentWidth = int32_t(v); }},
      {"content height", 8, 4, [](PrefsData& p, uint32_t v) { p.contentHeight = int32_t(v); }},
      {"window top", 12, 2, [](PrefsData& p, uint32_t v) { p.windowTop = int16_t(v); }},
      {"window left", 14, 2, [](PrefsData& p, uint32_t v) { p.windowLeft = int16_t(v); }},
      {"game type", 16, 2, [](PrefsData& p, uint32_t v) { p.gameType = uint16_t(v); }},
      {"player name", 18, 0, [](PrefsData& p, uint32_t v) { SetText(p.playerName, v); }},
      {"players", 40, 2, [](PrefsData& p, uint32_t v) { p.numPlayers = int16_t(v); }},
      {"save counter", 42, 2, [](PrefsData& p, uint32_t v) { p.saveCounter = int16_t(v); }},
      {"backgrounds", 44, 2, [](PrefsData& p, uint32_t v) { p.numBackgrounds = int16_t(v); }},
      {"first background", 46, 0, [](PrefsData& p, uint32_t v) { SetText(p.backgroundNames[0], v); }},
      {"last background", 46 + 199 * 256, 0,
       [](PrefsData& p, uint32_t v) { SetText(p.backgroundNames[199], v); }},
      {"bgPt", 51246, 2, [](PrefsData& p, uint32_t v) { p.numPictureEntries = int16_t(v); }},
      {"bgPP", 51248, 2, [](PrefsData& p, uint32_t v) { p.numPatternEntries = int16_t(v); }},
      {"bgGr", 51250, 2, [](PrefsData& p, uint32_t v) { p.numGradientEntries = int16_t(v); }},
  };
  // The record size bounds both the encode buffer and the zero scan, so a field encoded past its
  // place shows up as a stray byte.
  for (const F& f : fields) CheckField(f, kPrefsRecordSize, PrefsCodec::Encode);
}

// The memcmp compares the whole struct, so Decode must restore every field, those the test never
// set included, exactly as Encode stored them.
TEST(PrefsRecordLayout, DecodeReadsWhatEncodeWroteAndMendsOutOfRange) {
  auto prefs = std::make_unique<PrefsData>();
  prefs->windowSize = 6;
  prefs->contentWidth = 1210;
  prefs->contentHeight = 740;
  prefs->windowTop = -5;
  prefs->windowLeft = 35;
  prefs->gameType = 10;
  std::strcpy(prefs->playerName, "Sample Player");
  std::vector<uint8_t> bytes(kPrefsRecordSize);
  PrefsCodec::Encode(bytes.data(), *prefs);
  auto back = std::make_unique<PrefsData>();
  PrefsCodec::Decode(bytes.data(), back.get());
  // A null result means Sanitize found nothing to mend; the damaged record below expects a
  // non-null one.
  EXPECT_EQ(PrefsCodec::Sanitize(back.get()), nullptr);
  EXPECT_EQ(0, std::memcmp(back.get(), prefs.get(), sizeof(PrefsData)));

  // Out of range: every count and code is brought back; strings end.
  KeyFileCodec::PutU16(&bytes[2], 9);
  // Game type 23 is out of range and comes back as 12.
  KeyFileCodec::PutU16(&bytes[16], 23);
  // Five players comes back as one.
  KeyFileCodec::PutU16(&bytes[40], 5);
  // Save counter 77 comes back as zero.
  KeyFileCodec::PutU16(&bytes[42], 77);
  // 201 backgrounds is one more than the 200 name slots and is clamped to 200.
  KeyFileCodec::PutU16(&bytes[44], 201);
  // A picture count of 0xFFFF comes back as zero.
  KeyFileCodec::PutU16(&bytes[51246], 0xFFFF);
  // Fills all 22 bytes of the name field with no terminator.
  std::memset(&bytes[18], 'x', 22);
  PrefsCodec::Decode(bytes.data(), back.get());
  EXPECT_NE(PrefsCodec::Sanitize(back.get()), nullptr);
  // Window size 9 is brought down to 7.
  EXPECT_EQ(back->windowSize, 7);
  // The stored width of 1210 is not kept once the size it belongs to has changed.
  EXPECT_EQ(back->contentWidth, 1460);  // the largest size's content
  EXPECT_EQ(back->gameType, 12);
  EXPECT_EQ(back->numPlayers, 1);
  EXPECT_EQ(back->saveCounter, 0);
  EXPECT_EQ(back->numBackgrounds, 200);
  EXPECT_EQ(back->numPictureEntries, 0);
  // Twenty-one letters: the last of the 22 bytes is forced to the terminator.
  EXPECT_EQ(std::strlen(back->playerName), 21u);
}

// The list's element 0 is its seed count; the record stores that count as four bytes, then each
// seed as four more, all big-endian.
TEST(WinsRecordLayout, CountThenSeedsAndCountsClampedToTheRecord) {
  const uint32_t list[] = {2, 0x11223344, 5};
  uint8_t bytes[12];
  // Two seeds are written after the count, filling exactly the 12-byte buffer.
  PrefsCodec::EncodeWins(bytes, list);
  const uint8_t expected[] = {0, 0, 0, 2, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 5};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));

  // DecodeWins allocates the list with new[], so the array form of unique_ptr frees it.
  std::unique_ptr<uint32_t[]> back(PrefsCodec::DecodeWins(bytes, 12));
  ASSERT_TRUE(back);
  EXPECT_EQ(back[0], 2u);
  EXPECT_EQ(back[1], 0x11223344u);
  // A count beyond the seeds stored reads only those.
  bytes[3] = 200;
  back.reset(PrefsCodec::DecodeWins(bytes, 12));
  EXPECT_EQ(back[0], 2u);
  // Never more than a list may hold.
  std::vector<uint8_t> big(4 * 400, 0);
  KeyFileCodec::PutU32(big.data(), 399);
  back.reset(PrefsCodec::DecodeWins(big.data(), int32_t(big.size())));
  // The count is clamped to the list's capacity, not to what the record holds.
  EXPECT_EQ(back[0], kMaxListSeeds);
  // Too short for the count: no list.
  EXPECT_EQ(PrefsCodec::DecodeWins(bytes, 3), nullptr);
}

// Each statistics array has 23 four-byte entries, 92 bytes, so won at 28 ends where played starts
// at 120; the 23 one-byte streak marks run 764 to 786 and quickest starts at 788, leaving byte 787
// unused.
TEST(PlayerRecordLayout, EveryFieldAtItsOffset) {
  using F = Field<PlayerRecord>;
  using R = PlayerRecord;
  // Song paths are 100 slots of 256 bytes from 1762, so songFromCD starts at 1762 + 25600 = 27362
  // and its 100 bytes end at songCount, 27462.
  const std::vector<F> fields = {
      {"id", 0, 2, [](R& r, uint32_t v) { r.id = int16_t(v); }},
      {"saveID", 2, 2, [](R& r, uint32_t v) { r.saveID = int16_t(v); }},
      {"undoID", 4, 2, [](R& r, uint32_t v) { r.undoID = int16_t(v); }},
      {"name", 6, 0, [](R& r, uint32_t v) { SetText(r.name, v); }},
      {"won[0]", 28, 4, [](R& r, uint32_t v) { r.stats.won[0] = v; }},
      {"won[22]", 28 + 88, 4, [](R& r, uint32_t v) { r.stats.won[22] = v; }},
      {"played", 120, 4, [](R& r, uint32_t v) { r.stats.played[0] = v; }},
      {"recorded", 212, 4, [](R& r, uint32_t v) { r.stats.recorded[0] = v; }},
      {"scoreSum", 304, 4, [](R& r, uint32_t v) { r.stats.scoreSum[0] = v; }},
      {"timeSum", 396, 4, [](R& r, uint32_t v) { r.stats.timeSum[0] = v; }},
      {"streak", 488, 4, [](R& r, uint32_t v) { r.stats.streak[0] = int32_t(v); }},
      {"bestStreak", 580, 4, [](R& r, uint32_t v) { r.stats.bestStreak[0] = v; }},
      {"worstStreak", 672, 4, [](R& r, uint32_t v) { r.stats.worstStreak[0] = v; }},
      {"bestStreakMarked", 764, 1, [](R& r, uint32_t v) { r.stats.bestStreakMarked[0] = uint8_t(v); }},
      {"bestStreakMarked[22]", 786, 1,
       [](R& r, uint32_t v) { r.stats.bestStreakMarked[22] = uint8_t(v); }},
      {"quickest", 788, 4, [](R& r, uint32_t v) { r.stats.quickest[0] = v; }},
      {"wonListPlayed", 880, 4, [](R& r, uint32_t v) { r.stats.wonListPlayed[0] = v; }},
      {"wonListWon", 972, 4, [](R& r, uint32_t v) { r.stats.wonListWon[0] = v; }},
      {"undoSum", 1064, 4, [](R& r, uint32_t v) { r.stats.undoSum[0] = v; }},
      {"reserved statistics", 1156, 4, [](R& r, uint32_t v) { r.stats.reserved[0] = v; }},
      {"helpWins", 1248, 4, [](R& r, uint32_t v) { r.stats.helpWins[0] = v; }},
      {"helpCount[22]", 1340 + 88, 4, [](R& r, uint32_t v) { r.stats.helpCount[22] = v; }},
      {"dealSeconds", 1432, 4, [](R& r, uint32_t v) { r.dealSeconds = v; }},
      {"reserved[1]", 1440, 4, [](R& r, uint32_t v) { r.reserved[1] = v; }},
      {"dealUndos", 1444, 4, [](R& r, uint32_t v) { r.dealUndos = v; }},
      {"optSound", 1448, 2, [](R& r, uint32_t v) { r.optSound = int16_t(v); }},
      {"optMusic", 1450, 2, [](R& r, uint32_t v) { r.optMusic = int16_t(v); }},
      {"optSidePanel", 1452, 2, [](R& r, uint32_t v) { r.optSidePanel = int16_t(v); }},
      {"optHandCursor", 1454, 2, [](R& r, uint32_t v) { r.optHandCursor = int16_t(v); }},
      {"optWinnableOnly", 1456, 2, [](R& r, uint32_t v) { r.optWinnableOnly = int16_t(v); }},
      {"optAnimation", 1458, 2, [](R& r, uint32_t v) { r.optAnimation = int16_t(v); }},
      {"backgroundKind", 1460, 2, [](R& r, uint32_t v) { r.backgroundKind = int16_t(v); }},
      {"backgroundName", 1462, 0, [](R& r, uint32_t v) { SetText(r.backgroundName, v); }},
      {"optAutoPlay", 1718, 2, [](R& r, uint32_t v) { r.optAutoPlay = int16_t(v); }},
      {"optResultsDialog", 1720, 2, [](R& r, uint32_t v) { r.optResultsDialog = int16_t(v); }},
      {"optScoreBox", 1722, 2, [](R& r, uint32_t v) { r.optScoreBox = int16_t(v); }},
      {"optInvertShift", 1724, 2, [](R& r, uint32_t v) { r.optInvertShift = int16_t(v); }},
      {"optConfirmAbandon", 1726, 2, [](R& r, uint32_t v) { r.optConfirmAbandon = int16_t(v); }},
      {"optRandomGameType", 1728, 2, [](R& r, uint32_t v) { r.optRandomGameType = int16_t(v); }},
      {"optEventSounds", 1730, 2, [](R& r, uint32_t v) { r.optEventSounds = int16_t(v); }},
      {"displayOption", 1732, 2, [](R& r, uint32_t v) { r.displayOption = int16_t(v); }},
      {"musicVolume", 1734, 2, [](R& r, uint32_t v) { r.musicVolume = int16_t(v); }},
      {"frozenScore", 1736, 2, [](R& r, uint32_t v) { r.frozenScore = int16_t(v); }},
      {"comparisonName", 1738, 0, [](R& r, uint32_t v) { SetText(r.comparisonName, v); }},
      {"playlistCount", 1760, 2, [](R& r, uint32_t v) { r.playlistCount = int16_t(v); }},
      {"songPaths[0]", 1762, 0, [](R& r, uint32_t v) { SetText(r.songPaths[0], v); }},
      {"songPaths[99]", 1762 + 99 * 256, 0, [](R& r, uint32_t v) { SetText(r.songPaths[99], v); }},
      {"songFromCD", 27362, 1, [](R& r, uint32_t v) { r.songFromCD[0] = uint8_t(v); }},
      {"songCount", 27462, 2, [](R& r, uint32_t v) { r.songCount = int16_t(v); }},
      {"songOrder[0]", 27464, 2, [](R& r, uint32_t v) { r.songOrder[0] = int16_t(v); }},
      {"songOrder[99]", 27464 + 198, 2, [](R& r, uint32_t v) { r.songOrder[99] = int16_t(v); }},
      {"musicNoPause", 27664, 2, [](R& r, uint32_t v) { r.musicNoPause = int16_t(v); }},
      {"useMusicCommand", 27666, 2, [](R& r, uint32_t v) { r.useMusicCommand = int16_t(v); }},
      {"musicCommand", 27668, 0, [](R& r, uint32_t v) { SetText(r.musicCommand, v); }},
  };
  // Every field goes through the same encode-and-scan check as the prefs record.
  for (const F& f : fields) CheckField(f, kPlayerRecordSize, PlayerCodec::Encode);
}

TEST(PlayerRecordLayout, CountsAndIndexesOutOfRangeAreMended) {
  // A damage step applied to a baseline record and a test of what decoding and Sanitize made of
  // it.
  struct Case {
    const char* name;
    std::function<void(PlayerRecord&)> damage;
    std::function<bool(const PlayerRecord&)> mended;
  };
  const std::vector<Case> cases = {
      {"playlist count 101", [](PlayerRecord& r) { r.playlistCount = 101; },
       [](const PlayerRecord& r) { return r.playlistCount == 0; }},
      {"negative song count", [](PlayerRecord& r) { r.songCount = -3; },
       [](const PlayerRecord& r) { return r.songCount == 0; }},
      {"song count 101", [](PlayerRecord& r) { r.playlistCount = 2, r.songCount = 101; },
       [](const PlayerRecord& r) { return r.songCount == 0; }},
      {"rows without a playlist", [](PlayerRecord& r) { r.songCount = 3, r.songOrder[0] = 0; },
       [](const PlayerRecord& r) { return r.songCount == 0; }},
      {"a row naming no song of the playlist",
       [](PlayerRecord& r) {
         // The playlist has songs 0 and 1 only, so the order row naming song 2 is out of range.
         r.playlistCount = 2, r.songCount = 4;
         // Dropping the row naming 2 leaves 1, 0, 1, a count of three, and the freed fourth slot
         // set to -1.
         r.songOrder[0] = 1, r.songOrder[1] = 2, r.songOrder[2] = 0, r.songOrder[3] = 1;
       },
       [](const PlayerRecord& r) {
         return r.songCount == 3 && r.songOrder[0] == 1 && r.songOrder[1] == 0 && r.songOrder[2] == 1 &&
                r.songOrder[3] == -1;
       }},
      {"song order past the playlist", [](PlayerRecord& r) { r.playlistCount = 3, r.songOrder[5] = 3; },
       [](const PlayerRecord& r) { return r.songOrder[5] == -1; }},
      {"background kind 9", [](PlayerRecord& r) { r.backgroundKind = 9; },
       [](const PlayerRecord& r) { return r.backgroundKind == 4; }},
  };
  // Each case encodes the damaged record and decodes it back, so the mending is done on reading.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = std::make_unique<PlayerRecord>();
    // The record is zeroed by hand so that every field the case leaves alone has the same value in
    // every case.
    std::memset(static_cast<void*>(rec.get()), 0, sizeof(PlayerRecord));
    // Kind 4 is also the value kind 9 is mended to.
    rec->backgroundKind = 4;
    // -1 marks an unused song-order slot, the value the mended cases expect in slots no row fills.
    for (int16_t& order : rec->songOrder) order = -1;
    c.damage(*rec);
    std::vector<uint8_t> bytes(kPlayerRecordSize);
    PlayerCodec::Encode(bytes.data(), *rec);
    // Decoding into the same record overwrites every field with what the bytes hold.
    PlayerCodec::Decode(bytes.data(), rec.get());
    // Non-null confirms Sanitize reports that it changed something.
    EXPECT_NE(PlayerCodec::Sanitize(rec.get()), nullptr);
    EXPECT_TRUE(c.mended(*rec));
  }
  // Unterminated names come back terminated.
  std::vector<uint8_t> bytes(kPlayerRecordSize, 'x');
  auto rec = std::make_unique<PlayerRecord>();
  PlayerCodec::Decode(bytes.data(), rec.get());
  // Name, 22 bytes, comes back as 21 letters; musicCommand and each song path, 256 bytes, as 255.
  EXPECT_EQ(std::strlen(rec->name), 21u);
  EXPECT_EQ(std::strlen(rec->musicCommand), 255u);
  EXPECT_EQ(std::strlen(rec->songPaths[42]), 255u);
}

TEST(PlayerRecordLayout, AMusicVolumeOutsideZeroTo256IsMendedToTheDefault) {
  const struct {
    int16_t stored, loaded;
  } cases[] = {{257, 180}, {-1, 180}, {32767, 180}, {256, 256}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Starts from the record qeltest::NewPlayer returns, so only the volume differs between cases.
    auto rec = std::make_unique<PlayerRecord>(qeltest::NewPlayer());
    rec->musicVolume = c.stored;
    std::vector<uint8_t> bytes(kPlayerRecordSize);
    PlayerCodec::Encode(bytes.data(), *rec);
    PlayerCodec::Decode(bytes.data(), rec.get());
    // Sanitize reports a change exactly when the loaded volume differs from the stored one.
    EXPECT_EQ(PlayerCodec::Sanitize(rec.get()) != nullptr, c.stored != c.loaded);
    EXPECT_EQ(rec->musicVolume, c.loaded);
  }
}

// Piles start at 64 as 53 blocks of 106 bytes, a 2-byte count and 104 card bytes, so 64 + 53 * 106
// = 5682 is where the challenge byte sits.
TEST(SavedGameLayout, EveryFieldAtItsOffset) {
  using F = Field<CSavedGame>;
  using S = CSavedGame;
  const std::vector<F> fields = {
      {"title", 0, 0, [](S& s, uint32_t v) { SetText(s.title, v); }},
      {"gameType", 50, 2, [](S& s, uint32_t v) { s.gameType = int16_t(v); }},
      {"seed", 52, 4, [](S& s, uint32_t v) { s.seed = v; }},
      {"dealWon", 58, 1, [](S& s, uint32_t v) { s.dealWon = uint8_t(v); }},
      {"fromWonList", 59, 1, [](S& s, uint32_t v) { s.fromWonList = uint8_t(v); }},
      {"helpUsed", 60, 1, [](S& s, uint32_t v) { s.helpUsed = uint8_t(v); }},
      {"pullCount", 62, 2, [](S& s, uint32_t v) { s.pullCount = uint16_t(v); }},
      {"pile 1 count", 64, 2, [](S& s, uint32_t v) { s.piles[0].count = 104 & v; }},
      {"pile 53 count", 64 + 52 * 106, 2, [](S& s, uint32_t v) { s.piles[52].count = 104 & v; }},
      {"challenge", 5682, 1, [](S& s, uint32_t v) { s.challenge = uint8_t(v); }},
      {"challenge path", 5692, 0, [](S& s, uint32_t v) { SetText(s.challengePath, v); }},
      {"challenge type", 5948, 4, [](S& s, uint32_t v) { s.challengeFileType = v; }},
  };
  for (const F& f : fields) {
    // Skips both pile count entries, whose setters mask the value with 104; the pile blocks are
    // checked explicitly below.
    if (std::string(f.name).find("count") != std::string::npos) continue;  // below
    CheckField(f, kSavedGameRecordSize, SavedGameCodec::Encode);
  }

  // A pile block: its count, then its cards bottom first; the rest zero.
  auto saved = std::make_unique<CSavedGame>();
  // Pile 53 is filled with cards 1 to 104, reaching the last byte before the challenge field.
  saved->piles[52].count = 104;
  for (int j = 0; j < 104; ++j) saved->piles[52].cards[j] = uint8_t(j + 1);
  saved->piles[1].count = 2;
  saved->piles[1].cards[0] = 1;
  // 189 is the king of hearts face up, as the card code test shows.
  saved->piles[1].cards[1] = 189;
  std::vector<uint8_t> bytes(kSavedGameRecordSize);
  SavedGameCodec::Encode(bytes.data(), *saved);
  // Pile 2's block starts one block in, at 64 + 106 = 170.
  EXPECT_EQ(GetU16(&bytes[64 + 106]), 2);
  EXPECT_EQ(bytes[64 + 106 + 2], 1);
  EXPECT_EQ(bytes[64 + 106 + 3], 189);
  // The byte after the last counted card stays zero.
  EXPECT_EQ(bytes[64 + 106 + 4], 0);
  EXPECT_EQ(GetU16(&bytes[64 + 52 * 106]), 104);
  // 64 + 52 * 106 + 2 + 103 = 5681 holds card 104, written as j + 1 for j = 103.
  EXPECT_EQ(bytes[64 + 52 * 106 + 2 + 103], 104);  // the last byte before challenge
  EXPECT_EQ(bytes[5682], 0);

  // A count beyond a block reads as a full block.
  KeyFileCodec::PutU16(&bytes[64], 500);
  // All 50 title bytes become 'x', with no terminator.
  std::memset(&bytes[0], 'x', 50);
  auto back = std::make_unique<CSavedGame>();
  SavedGameCodec::Decode(bytes.data(), back.get());
  // A count of 500 would run past the block and is clamped to its 104 cards.
  EXPECT_EQ(back->piles[0].count, 104);
  // The title comes back as 49 letters, its last byte forced to the terminator.
  EXPECT_EQ(std::strlen(back->title), 49u);
}

TEST(CardByteCode, FaceSuitAndRankInOneByte) {
  // The examples fit rank in the low four bits, (suit - 1) * 16 above it and 128 for face up: ace
  // of spades down is 0 + 0 + 1.
  EXPECT_EQ(CardByte(1, 1, 0), 1);        // ace of spades, face down
  // 128 + 3 * 16 + 13 = 189.
  EXPECT_EQ(CardByte(13, 4, 1), 189);     // king of hearts, face up
  EXPECT_EQ(CardByte(12, 2, 1), 128 + 16 + 12);
  EXPECT_EQ(CardByte(5, 9, 0), 5);        // an unknown suit counts as the first

  // Outputs the decoder fills from a valid byte.
  int16_t rank = 0, suit = 0;
  uint8_t up = 0;
  ASSERT_TRUE(DecodeCardByte(189, &rank, &suit, &up));
  EXPECT_EQ(rank, 13);
  EXPECT_EQ(suit, 4);
  EXPECT_EQ(up, 1);
  // Each rejected byte has rank 0 (0 and 0x80), a rank above 13 (14 and 78), or bit 64 set (78 and
  // 193).
  for (uint8_t bad : {uint8_t(0), uint8_t(78), uint8_t(14), uint8_t(128 + 64 + 1), uint8_t(0x80)})
    EXPECT_FALSE(DecodeCardByte(bad, &rank, &suit, &up)) << int(bad);
}

}  // namespace
