// Stored form of the saved deal 'save' and of the one-byte card code.
// Everything that knows where a field of 'save' lies is here.
//
// 'save', 5,960 bytes, big-endian:
//      0 title char[50]          50 gameType i16       52 seed u32
//     56 two reserved bytes      58 dealWon u8         59 fromWonList u8
//     60 helpUsed u8             61 pad                62 pullCount u16
//     64 53 pile blocks of 106 bytes: count u16, cards u8[104]
//   5682 challenge u8          5683 nine reserved bytes
//   5692 challenge file path char[256]   5948 its type code u32
//   5952 eight bytes without data (written as zero, ignored when read)
//
// CardByte: bit 7 face up, bit 6 always 0, bits 5-4 suit - 1, bits 3-0
// rank 1..13.  The ace of spades face down is 1, the king of hearts face up
// 189.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/CSavedGame.h"

constexpr int32_t kSavedGameRecordSize = 5960;

namespace SavedGameCodec {

enum : size_t {
  kGameTypeAt = 50,
  kSeedAt = 52,
  kDealWonAt = 58,
  kFromWonListAt = 59,
  kHelpUsedAt = 60,
  kPullCountAt = 62,
  kPilesAt = 64,
  kPileBlockSize = 106,
  kChallengeAt = 5682,
  kChallengePathAt = 5692,
  kChallengeTypeAt = 5948,
  kNoDataAt = 5952,
};

void Encode(uint8_t out[kSavedGameRecordSize], const CSavedGame& saved);
// Reads the fields as stored; the strings come back terminated and each
// pile's count is clamped to the 104 cards a block holds.
void Decode(const uint8_t in[kSavedGameRecordSize], CSavedGame* saved);
// Checks a stored 'save' record of size bytes: its size, then the deal it
// holds (CheckSavedDeal).  Null when the deal can be taken up, else what is
// wrong.
const char* Check(const uint8_t* in, uint32_t size);

}  // namespace SavedGameCodec

// The one-byte card code.
uint8_t CardByte(int16_t rank, int16_t suit, uint8_t faceUp);
// Decodes a code; false (and nothing set) when bit 6 is set or the rank is
// not 1..13.
bool DecodeCardByte(uint8_t code, int16_t* rank, int16_t* suit, uint8_t* faceUp);
