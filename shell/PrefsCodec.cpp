/*
 * Turns PrefsData into the fixed-size big-endian 'pref' record and back, and does the same for the
 * won-seed lists. Encode and Decode move each field to and from its offset in PrefsCodec.h. Stored
 * bytes pass Check or CheckWins before they are decoded. Sanitize then brings a decoded record
 * into range and names the first mend.
 */
#include "shell/PrefsCodec.h"

#include <cstring>
#include <new>

#include "engine/CGame.h"
#include "engine/RecordText.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileCodec.h"
#include "shell/QELWindow.h"

using KeyFileCodec::GetU16;
using KeyFileCodec::GetU32;
using KeyFileCodec::PutU16;
using KeyFileCodec::PutU32;

namespace {

// Answers low for a value below the range and high for one above it, so Clamp(3, 0, 1) is 1.
int16_t Clamp(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

namespace PrefsCodec {

void Encode(uint8_t out[kPrefsRecordSize], const PrefsData& prefs) {
  // Zeroing first is what leaves the three words at kZeroWordsAt as zero, since no Put writes
  // them.
  std::memset(out, 0, kPrefsRecordSize);
  PutU16(out + kVersionAt, prefs.version);
  PutU16(out + kWindowSizeAt, prefs.windowSize);
  // Signed fields go out through unsigned casts and Decode casts them back, so a window top of -1
  // is stored as 0xFFFF and read back as -1.
  PutU32(out + kContentWidthAt, uint32_t(prefs.contentWidth));
  PutU32(out + kContentHeightAt, uint32_t(prefs.contentHeight));
  PutU16(out + kWindowTopAt, uint16_t(prefs.windowTop));
  PutU16(out + kWindowLeftAt, uint16_t(prefs.windowLeft));
  PutU16(out + kGameTypeAt, prefs.gameType);
  RecordText::Put(out + kPlayerNameAt, prefs.playerName, kPrefsPlayerNameSize);
  PutU16(out + kNumPlayersAt, uint16_t(prefs.numPlayers));
  PutU16(out + kSaveCounterAt, uint16_t(prefs.saveCounter));
  PutU16(out + kNumBackgroundsAt, uint16_t(prefs.numBackgrounds));
  // All 200 slots are written, not just numBackgrounds of them; slot i starts at 46 + i * 256, so
  // slot 1 is at 302.
  for (int i = 0; i < kMaxBackgroundNames; ++i)
    RecordText::Put(out + kBackgroundNamesAt + size_t(i) * kBackgroundFileNameSize, prefs.backgroundNames[i],
            kBackgroundFileNameSize);
  PutU16(out + kPictureEntriesAt, uint16_t(prefs.numPictureEntries));
  PutU16(out + kPatternEntriesAt, uint16_t(prefs.numPatternEntries));
  PutU16(out + kGradientEntriesAt, uint16_t(prefs.numGradientEntries));
  // The three words from kZeroWordsAt stay zero.
}

void Decode(const uint8_t in[kPrefsRecordSize], PrefsData* prefs) {
  prefs->version = GetU16(in + kVersionAt);
  prefs->windowSize = GetU16(in + kWindowSizeAt);
  prefs->contentWidth = int32_t(GetU32(in + kContentWidthAt));
  prefs->contentHeight = int32_t(GetU32(in + kContentHeightAt));
  prefs->windowTop = int16_t(GetU16(in + kWindowTopAt));
  prefs->windowLeft = int16_t(GetU16(in + kWindowLeftAt));
  prefs->gameType = GetU16(in + kGameTypeAt);
  RecordText::Get(in + kPlayerNameAt, prefs->playerName, kPrefsPlayerNameSize);
  prefs->numPlayers = int16_t(GetU16(in + kNumPlayersAt));
  prefs->saveCounter = int16_t(GetU16(in + kSaveCounterAt));
  prefs->numBackgrounds = int16_t(GetU16(in + kNumBackgroundsAt));
  for (int i = 0; i < kMaxBackgroundNames; ++i)
    RecordText::Get(in + kBackgroundNamesAt + size_t(i) * kBackgroundFileNameSize, prefs->backgroundNames[i],
            kBackgroundFileNameSize);
  prefs->numPictureEntries = int16_t(GetU16(in + kPictureEntriesAt));
  prefs->numPatternEntries = int16_t(GetU16(in + kPatternEntriesAt));
  prefs->numGradientEntries = int16_t(GetU16(in + kGradientEntriesAt));
}

const char* Sanitize(PrefsData* prefs) {
  const char* mend = nullptr;
  // Only the first description is kept; later fields are still mended but not reported.
  auto note = [&mend](const char* what) {
    if (!mend) mend = what;
  };
  if (prefs->windowSize < kFirstWindowSize || prefs->windowSize > kLastWindowSize) {
    note("window size code out of range");
    // A code below the range becomes kFirstWindowSize and one above becomes kLastWindowSize, so 0
    // becomes 1 and 9 becomes 7.
    prefs->windowSize = prefs->windowSize < kFirstWindowSize ? kFirstWindowSize : kLastWindowSize;
  }
  // The content size always follows the size code: a stored size that does
  // not match it would size the window wrongly for its cards.
  const WindowSizeInfo& size = kWindowSizes[prefs->windowSize - 1];
  // The table is indexed by code - 1, which stays in bounds only because the code was clamped just
  // above.
  if (prefs->contentWidth != size.width || prefs->contentHeight != size.height) {
    note("content size does not match the size code");
    prefs->contentWidth = size.width;
    prefs->contentHeight = size.height;
  }
  // gameType is unsigned, so only the upper bound needs a test.
  if (prefs->gameType >= kNumGameTypes) {
    note("game type out of range");
    prefs->gameType = kKlondikeGameType;
  }
  auto clampCount = [&note](int16_t* count, int16_t high, const char* what) {
    int16_t fixed = Clamp(*count, 0, high);
    if (fixed != *count) note(what);
    *count = fixed;
  };
  // The player count is held to 0 or 1, so a stored 3 becomes 1 and is noted.
  clampCount(&prefs->numPlayers, 1, "player count out of range");
  // An out-of-range counter is reset to 0 rather than clamped, so 12 becomes 0.
  if (prefs->saveCounter < 0 || prefs->saveCounter > 9) {
    note("save counter out of range");
    prefs->saveCounter = 0;
  }
  clampCount(&prefs->numBackgrounds, kMaxBackgroundNames, "background name count out of range");
  // The three background entry counts share the name table's limit of kMaxBackgroundNames.
  clampCount(&prefs->numPictureEntries, kMaxBackgroundNames, "'bgPt' count out of range");
  clampCount(&prefs->numPatternEntries, kMaxBackgroundNames, "'bgPP' count out of range");
  clampCount(&prefs->numGradientEntries, kMaxBackgroundNames, "'bgGr' count out of range");
  return mend;
}

void EncodeWins(uint8_t* out, const uint32_t* list) {
  // Writes list[0] + 1 words, the count and then the seeds; out must hold that many, e.g. 12 bytes
  // for a count of 2.
  for (uint32_t i = 0; i <= list[0]; ++i) PutU32(out + size_t(i) * 4, list[i]);
}

const char* Check(const uint8_t* in, uint32_t size) {
  // Only an exact size is accepted, and the version is compared only after that.
  if (size != uint32_t(kPrefsRecordSize)) return "preferences record of the wrong size";
  if (GetU16(in + kVersionAt) != kPrefsVersion) return "preferences record of another version";
  return nullptr;
}

const char* CheckWins(const uint8_t* in, uint32_t size) {
  if (size < 4) return "won-deal list too short for a count";
  // The game keeps at most kMaxListSeeds seeds and writes exactly its count.
  const uint32_t count = GetU32(in);
  if (count > kMaxListSeeds) return "won-deal list of more seeds than a list keeps";
  // A count of 3 needs 16 bytes: 15 is too short and 20 too long.
  const uint64_t whole = (uint64_t(count) + 1) * 4;
  if (size < whole) return "won-deal list too short for its count";
  if (size > whole) return "won-deal list longer than its count";
  return nullptr;
}

uint32_t* DecodeWins(const uint8_t* in, int32_t size) {
  if (size < 4) return nullptr;
  uint32_t count = GetU32(in);
  // Only whole words past the count are used: a size of 14 holds 14 / 4 - 1 = 2 seeds, and its
  // last 2 bytes are ignored.
  const uint32_t held = uint32_t(size / 4 - 1);
  if (count > held) count = held;
  if (count > kMaxListSeeds) count = kMaxListSeeds;
  // The caller owns the list and frees it with delete[]; on no memory the answer is null.
  uint32_t* list = new (std::nothrow) uint32_t[count + 1];
  if (!list) return nullptr;
  list[0] = count;
  for (uint32_t i = 1; i <= count; ++i) list[i] = GetU32(in + size_t(i) * 4);
  return list;
}

}  // namespace PrefsCodec
