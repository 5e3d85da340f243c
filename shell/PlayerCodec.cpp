/*
 * Converts a PlayerRecord to and from its fixed-size big-endian stored form, and repairs
 * out-of-range counts and indexes after reading. Writer and Reader each keep a cursor that
 * advances by the width of every field. Encode and Decode must therefore name the fields in the
 * same sequence; the only gap between fields is one pad byte after bestStreakMarked. ReadPlayer
 * calls Check before Decode and calls Sanitize after it.
 */
#include "shell/PlayerCodec.h"

#include <cstring>
#include <initializer_list>

#include "engine/RecordText.h"
#include "framework/KeyFileCodec.h"

namespace {

// Walks the record front to back: the stored order is the declared order.
class Writer {
 public:
  explicit Writer(uint8_t* out) : at_(out) {}
  void U8(uint8_t v) { *at_++ = v; }
  void U16(uint16_t v) { KeyFileCodec::PutU16(at_, v), at_ += 2; }
  void U32(uint32_t v) { KeyFileCodec::PutU32(at_, v), at_ += 4; }
  // Text fields take exactly size bytes however long the string is, which keeps every later offset
  // fixed; RecordText decides how those bytes are filled.
  void Text(const char* text, size_t size) {
    RecordText::Put(at_, text, size);
    at_ += size;
  }
  void U32s(const uint32_t* v, int n) {
    for (int i = 0; i < n; ++i) U32(v[i]);
  }
  void Zeros(size_t n) {
    std::memset(at_, 0, n);
    at_ += n;
  }

 private:
  uint8_t* at_;
};

class Reader {
 public:
  explicit Reader(const uint8_t* in) : at_(in) {}
  uint8_t U8() { return *at_++; }
  // The cursor moves first and the read uses at_ - 2, so the value comes from the two bytes before
  // the advance.
  uint16_t U16() { return at_ += 2, KeyFileCodec::GetU16(at_ - 2); }
  uint32_t U32() { return at_ += 4, KeyFileCodec::GetU32(at_ - 4); }
  // Reinterprets the stored 16 bits as signed, so 0xFFFF comes back as -1.
  int16_t I16() { return int16_t(U16()); }
  void Text(char* text, size_t size) {
    RecordText::Get(at_, text, size);
    at_ += size;
  }
  void U32s(uint32_t* v, int n) {
    for (int i = 0; i < n; ++i) v[i] = U32();
  }
  void Skip(size_t n) { at_ += n; }

 private:
  const uint8_t* at_;
};

constexpr int kTypes = kNumGameTypes;

}  // namespace

namespace PlayerCodec {

void Encode(uint8_t out[kPlayerRecordSize], const PlayerRecord& rec) {
  Writer w(out);
  w.U16(uint16_t(rec.id));
  w.U16(uint16_t(rec.saveID));
  w.U16(uint16_t(rec.undoID));
  w.Text(rec.name, kPlayerNameSize);
  const PlayerStatistics& s = rec.stats;
  w.U32s(s.won, kTypes);
  w.U32s(s.played, kTypes);
  w.U32s(s.recorded, kTypes);
  w.U32s(s.scoreSum, kTypes);
  w.U32s(s.timeSum, kTypes);
  // streak is signed; converting it to uint32_t keeps its two's-complement bits, so -3 is stored
  // as 0xFFFFFFFD and Decode's int32_t cast restores -3.
  for (int t = 0; t < kTypes; ++t) w.U32(uint32_t(s.streak[t]));
  w.U32s(s.bestStreak, kTypes);
  w.U32s(s.worstStreak, kTypes);
  for (int t = 0; t < kTypes; ++t) w.U8(s.bestStreakMarked[t]);
  // One pad byte after the 23 flags puts quickest at offset 788 rather than 787.
  w.Zeros(1);
  w.U32s(s.quickest, kTypes);
  w.U32s(s.wonListPlayed, kTypes);
  w.U32s(s.wonListWon, kTypes);
  w.U32s(s.undoSum, kTypes);
  w.U32s(s.reserved, kTypes);
  w.U32s(s.helpWins, kTypes);
  w.U32s(s.helpCount, kTypes);
  w.U32(rec.dealSeconds);
  w.U32s(rec.reserved, 2);
  w.U32(rec.dealUndos);
  // The brace list copies the values in layout order: six options and then backgroundKind make the
  // 14 bytes that start at 1448.
  for (int16_t v : {rec.optSound, rec.optMusic, rec.optSidePanel, rec.optHandCursor,
                    rec.optWinnableOnly, rec.optAnimation, rec.backgroundKind})
    w.U16(uint16_t(v));
  w.Text(rec.backgroundName, kBackgroundNameSize);
  for (int16_t v : {rec.optAutoPlay, rec.optResultsDialog, rec.optScoreBox, rec.optInvertShift,
                    rec.optConfirmAbandon, rec.optRandomGameType, rec.optEventSounds,
                    rec.displayOption, rec.musicVolume, rec.frozenScore})
    w.U16(uint16_t(v));
  w.Text(rec.comparisonName, kPlayerNameSize);
  w.U16(uint16_t(rec.playlistCount));
  // All 100 path slots are written whatever the song count, 25,600 bytes in all.
  for (int i = 0; i < kMaxSongs; ++i) w.Text(rec.songPaths[i], kSongPathSize);
  for (int i = 0; i < kMaxSongs; ++i) w.U8(rec.songFromCD[i]);
  w.U16(uint16_t(rec.songCount));
  for (int i = 0; i < kMaxSongs; ++i) w.U16(uint16_t(rec.songOrder[i]));
  w.U16(uint16_t(rec.musicNoPause));
  w.U16(uint16_t(rec.useMusicCommand));
  w.Text(rec.musicCommand, kMusicCommandSize);
}

void Decode(const uint8_t in[kPlayerRecordSize], PlayerRecord* rec) {
  Reader r(in);
  // Ids stored as u16 come back signed, so a saveID or undoID of -1 survives the round trip.
  rec->id = r.I16();
  rec->saveID = r.I16();
  rec->undoID = r.I16();
  r.Text(rec->name, kPlayerNameSize);
  PlayerStatistics& s = rec->stats;
  r.U32s(s.won, kTypes);
  r.U32s(s.played, kTypes);
  r.U32s(s.recorded, kTypes);
  r.U32s(s.scoreSum, kTypes);
  r.U32s(s.timeSum, kTypes);
  for (int t = 0; t < kTypes; ++t) s.streak[t] = int32_t(r.U32());
  r.U32s(s.bestStreak, kTypes);
  r.U32s(s.worstStreak, kTypes);
  for (int t = 0; t < kTypes; ++t) s.bestStreakMarked[t] = r.U8();
  r.Skip(1);
  r.U32s(s.quickest, kTypes);
  r.U32s(s.wonListPlayed, kTypes);
  r.U32s(s.wonListWon, kTypes);
  r.U32s(s.undoSum, kTypes);
  r.U32s(s.reserved, kTypes);
  r.U32s(s.helpWins, kTypes);
  r.U32s(s.helpCount, kTypes);
  rec->dealSeconds = r.U32();
  r.U32s(rec->reserved, 2);
  rec->dealUndos = r.U32();
  for (int16_t* v : {&rec->optSound, &rec->optMusic, &rec->optSidePanel, &rec->optHandCursor,
                     &rec->optWinnableOnly, &rec->optAnimation, &rec->backgroundKind})
    *v = r.I16();
  r.Text(rec->backgroundName, kBackgroundNameSize);
  for (int16_t* v : {&rec->optAutoPlay, &rec->optResultsDialog, &rec->optScoreBox,
                     &rec->optInvertShift, &rec->optConfirmAbandon, &rec->optRandomGameType,
                     &rec->optEventSounds, &rec->displayOption, &rec->musicVolume,
                     &rec->frozenScore})
    *v = r.I16();
  r.Text(rec->comparisonName, kPlayerNameSize);
  rec->playlistCount = r.I16();
  for (int i = 0; i < kMaxSongs; ++i) r.Text(rec->songPaths[i], kSongPathSize);
  for (int i = 0; i < kMaxSongs; ++i) rec->songFromCD[i] = r.U8();
  rec->songCount = r.I16();
  for (int i = 0; i < kMaxSongs; ++i) rec->songOrder[i] = r.I16();
  rec->musicNoPause = r.I16();
  rec->useMusicCommand = r.I16();
  r.Text(rec->musicCommand, kMusicCommandSize);
}

const char* Sanitize(PlayerRecord* rec) {
  const char* mend = nullptr;
  // fix resets a value outside low..high to `to` and records only the first problem's text, so
  // later mends never overwrite mend.
  auto fix = [&mend](int16_t* v, int16_t low, int16_t high, int16_t to, const char* what) {
    if (*v >= low && *v <= high) return;
    *v = to;
    if (!mend) mend = what;
  };
  // playlistCount counts the distinct songs, songCount the rows that play
  // them: a song may stand in several rows, so there may be more rows than
  // songs -- but no row without a song.
  fix(&rec->playlistCount, 0, kMaxSongs, 0, "playlist count out of range");
  // With no songs in the playlist the allowed range is 0..0, so any rows are cleared.
  fix(&rec->songCount, 0, rec->playlistCount > 0 ? kMaxSongs : 0, 0, "song count out of range");
  // With playlistCount 0 this is -1, so the checks below accept only -1 for every entry.
  const int16_t lastSong = int16_t(rec->playlistCount - 1);
  // A row naming no song of the playlist is dropped; the rows after it
  // move up and keep their order.
  int16_t rows = 0;
  // Compacts the valid rows in place: an order of 2, 7, 1 with playlistCount 3 becomes 2, 1, and
  // songCount becomes 2.
  for (int i = 0; i < rec->songCount; ++i) {
    if (rec->songOrder[i] >= 0 && rec->songOrder[i] <= lastSong) rec->songOrder[rows++] = rec->songOrder[i];
    else if (!mend) mend = "song order entry out of range";
  }
  for (int i = rows; i < rec->songCount; ++i) rec->songOrder[i] = -1;
  rec->songCount = rows;
  // Entries past the rows may hold -1 or any playlist song; any other value becomes -1.
  for (int i = rows; i < kMaxSongs; ++i)
    fix(&rec->songOrder[i], -1, lastSong, -1, "song order entry out of range");
  fix(&rec->backgroundKind, 1, 4, 4, "background kind out of range");
  fix(&rec->musicVolume, 0, 256, 180, "music volume out of range");
  return mend;
}

// Only the size is checked; the bytes themselves are not inspected.
const char* Check(const uint8_t*, uint32_t size) {
  return size == uint32_t(kPlayerRecordSize) ? nullptr : "player record of the wrong size";
}

}  // namespace PlayerCodec
