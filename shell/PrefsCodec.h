// Stored form of the program-wide preferences and of the won-seed lists.
// Everything that knows where a field of 'pref' or 'Wins' lies is here.
//
// All integers are big-endian.
// 'pref' id 0, 51,264 bytes:
//       0 version u16 (1)            2 window size code u16 (1-7)
//       4 content width i32          8 content height i32
//      12 window top i16            14 window left i16
//      16 game type u16 (0-22)      18 current player's name char[22]
//      40 number of players i16     42 save counter i16 (0-9)
//      44 background names in use i16
//      46 background names char[200][256]
//   51246 'bgPt' entries i16     51248 'bgPP' entries i16
//   51250 'bgGr' entries i16     51252 three u32 written as zero
// 'Wins' id t (game type 0-22): count u32, then count seeds u32.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kPrefsRecordSize = 51264;
constexpr uint16_t kPrefsVersion = 1;
constexpr int kMaxBackgroundNames = 200;
constexpr int kBackgroundFileNameSize = 256;
constexpr int kPrefsPlayerNameSize = 22;

// The 'pref' record in memory.
struct PrefsData {
  uint16_t version = kPrefsVersion;
  uint16_t windowSize = 0;
  int32_t contentWidth = 0;
  int32_t contentHeight = 0;
  int16_t windowTop = 0;
  int16_t windowLeft = 0;
  uint16_t gameType = 12;
  char playerName[kPrefsPlayerNameSize] = {};
  int16_t numPlayers = 0;
  int16_t saveCounter = 0;
  int16_t numBackgrounds = 0;
  char backgroundNames[kMaxBackgroundNames][kBackgroundFileNameSize] = {};
  int16_t numPictureEntries = 0;   // 'bgPt'
  int16_t numPatternEntries = 0;   // 'bgPP'
  int16_t numGradientEntries = 0;  // 'bgGr'
};

namespace PrefsCodec {

// Field offsets of 'pref'.
enum : size_t {
  kVersionAt = 0,
  kWindowSizeAt = 2,
  kContentWidthAt = 4,
  kContentHeightAt = 8,
  kWindowTopAt = 12,
  kWindowLeftAt = 14,
  kGameTypeAt = 16,
  kPlayerNameAt = 18,
  kNumPlayersAt = 40,
  kSaveCounterAt = 42,
  kNumBackgroundsAt = 44,
  kBackgroundNamesAt = 46,
  kPictureEntriesAt = 51246,
  kPatternEntriesAt = 51248,
  kGradientEntriesAt = 51250,
  kZeroWordsAt = 51252,
};

void Encode(uint8_t out[kPrefsRecordSize], const PrefsData& prefs);
// Reads the fields as stored; strings come back terminated.
void Decode(const uint8_t in[kPrefsRecordSize], PrefsData* prefs);
// Brings every field into range: size code 1-7 (with its content size),
// game type 0-22, counts within their arrays, save counter 0-9, the player
// count 0 or 1 (the table holds one player).  Answers a description of the
// first mend made, or null when the record was in range.
const char* Sanitize(PrefsData* prefs);
// Checks a stored 'pref' record of size bytes: its size and version.  Null
// when the record can be taken up, else what is wrong.
const char* Check(const uint8_t* in, uint32_t size);

// 'Wins': the list {count, seeds...} as (count + 1) x 4 bytes.
void EncodeWins(uint8_t* out, const uint32_t* list);
// Checks a stored 'Wins' record of size bytes as the game writes it: a
// count of at most kMaxListSeeds and exactly that many seeds.  Null when
// the list can be taken up whole, else what is wrong.
const char* CheckWins(const uint8_t* in, uint32_t size);
// A new[] list of the seeds a stored record of size bytes gives: the count
// clamped to the seeds the record holds and to kMaxListSeeds, so a record
// that passes CheckWins decodes whole.  Null for a record too short for a
// count (or out of memory).
uint32_t* DecodeWins(const uint8_t* in, int32_t size);

}  // namespace PrefsCodec
