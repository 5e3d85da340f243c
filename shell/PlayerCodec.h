// Stored form of the player record 'plyr': 27,924 bytes, big-endian, the
// fields of PlayerRecord in their declared order (see PlayerRecord.h).
// Everything that knows where a field lies is here.
//
//      0 id, saveID, undoID i16      6 name char[22]
//     28 statistics: 16 arrays of 23 entries, u32 except
//        bestStreakMarked (764, u8 x 23 and a pad byte)
//   1432 dealSeconds u32  1436 two reserved u32  1444 dealUndos u32
//   1448 six option i16 (sound, music, side panel, hand cursor, winnable
//        only, animation)  1460 backgroundKind i16  1462 backgroundName[256]
//   1718 seven option i16 (auto play, results dialog, score box, invert
//        shift, confirm abandon, random game type, event sounds)
//   1732 displayOption, musicVolume, frozenScore i16
//   1738 comparisonName[22]  1760 playlistCount i16  1762 songPaths[100][256]
//  27362 songFromCD u8[100]  27462 songCount i16  27464 songOrder i16[100]
//  27664 musicNoPause i16  27666 useMusicCommand i16  27668 musicCommand[256]
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/PlayerRecord.h"

namespace PlayerCodec {

enum : size_t {
  kSaveIDAt = 2,
  kUndoIDAt = 4,
  kNameAt = 6,
  kStatisticsAt = 28,
  kBestStreakMarkedAt = 764,
  kDealSecondsAt = 1432,
  kDealUndosAt = 1444,
  kOptSoundAt = 1448,
  kBackgroundKindAt = 1460,
  kBackgroundNameAt = 1462,
  kOptAutoPlayAt = 1718,
  kMusicVolumeAt = 1734,
  kFrozenScoreAt = 1736,
  kComparisonNameAt = 1738,
  kPlaylistCountAt = 1760,
  kSongPathsAt = 1762,
  kSongFromCDAt = 27362,
  kSongCountAt = 27462,
  kSongOrderAt = 27464,
  kMusicNoPauseAt = 27664,
  kUseMusicCommandAt = 27666,
  kMusicCommandAt = 27668,
};

void Encode(uint8_t out[kPlayerRecordSize], const PlayerRecord& rec);
// Reads the fields as stored; every string comes back terminated.
void Decode(const uint8_t in[kPlayerRecordSize], PlayerRecord* rec);
// Brings counts and indexes into range: playlist and song counts 0..100
// (rows may repeat a song, so more rows than songs is sound), every row of
// the play order a song of the playlist (a row that is not is dropped), the
// order's unused entries -1 or a song, the background kind 1..4, the music
// volume 0..256.  Answers the first mend made, or null.
const char* Sanitize(PlayerRecord* rec);
// Checks a stored 'plyr' record of size bytes: its size.  Null when the
// record can be taken up, else what is wrong.
const char* Check(const uint8_t* in, uint32_t size);

}  // namespace PlayerCodec
