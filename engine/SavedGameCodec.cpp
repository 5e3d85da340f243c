/*
 * Turns a CSavedGame into the fixed big-endian 'save' record and back by field offset. RecordText
 * handles the strings and KeyFileCodec the integers. Check decodes a candidate record and passes
 * the result to CheckSavedDeal. CardByte and DecodeCardByte pack the cards that the pile blocks
 * hold.
 */
#include "engine/SavedGameCodec.h"

#include <cstring>

#include "engine/RecordText.h"
#include "framework/KeyFileCodec.h"

using KeyFileCodec::GetU16;
using KeyFileCodec::GetU32;
using KeyFileCodec::PutU16;
using KeyFileCodec::PutU32;

namespace SavedGameCodec {

void Encode(uint8_t out[kSavedGameRecordSize], const CSavedGame& saved) {
  // The whole record is zeroed first, so the reserved bytes, the tail and any unused card slots
  // are written as zero.
  std::memset(out, 0, kSavedGameRecordSize);
  RecordText::Put(out, saved.title, kSavedTitleSize);
  PutU16(out + kGameTypeAt, uint16_t(saved.gameType));
  PutU32(out + kSeedAt, saved.seed);
  out[kDealWonAt] = saved.dealWon;
  out[kFromWonListAt] = saved.fromWonList;
  out[kHelpUsedAt] = saved.helpUsed;
  PutU16(out + kPullCountAt, saved.pullCount);
  for (int k = 0; k < kSavedPiles; ++k) {
    uint8_t* block = out + kPilesAt + size_t(k) * kPileBlockSize;
    const SavedPile& pile = saved.piles[k];
    // Clamping the count keeps the copy inside the block; cards beyond 104 are dropped.
    const uint16_t count = pile.count > kSavedPileCards ? kSavedPileCards : pile.count;
    PutU16(block, count);
    // The card bytes start 2 bytes in, just past the u16 count.
    std::memcpy(block + 2, pile.cards, count);
  }
  out[kChallengeAt] = saved.challenge;
  RecordText::Put(out + kChallengePathAt, saved.challengePath, kChallengePathSize);
  PutU32(out + kChallengeTypeAt, saved.challengeFileType);
}

void Decode(const uint8_t in[kSavedGameRecordSize], CSavedGame* saved) {
  RecordText::Get(in, saved->title, kSavedTitleSize);
  saved->gameType = int16_t(GetU16(in + kGameTypeAt));
  saved->seed = GetU32(in + kSeedAt);
  saved->dealWon = in[kDealWonAt];
  saved->fromWonList = in[kFromWonListAt];
  saved->helpUsed = in[kHelpUsedAt];
  saved->pullCount = GetU16(in + kPullCountAt);
  for (int k = 0; k < kSavedPiles; ++k) {
    const uint8_t* block = in + kPilesAt + size_t(k) * kPileBlockSize;
    SavedPile& pile = saved->piles[k];
    const uint16_t count = GetU16(block);
    pile.count = count > kSavedPileCards ? kSavedPileCards : count;
    // All 104 slots are copied whatever the count, so the slots past the count hold the record's
    // own bytes.
    std::memcpy(pile.cards, block + 2, kSavedPileCards);
  }
  saved->challenge = in[kChallengeAt];
  RecordText::Get(in + kChallengePathAt, saved->challengePath, kChallengePathSize);
  saved->challengeFileType = GetU32(in + kChallengeTypeAt);
}

const char* Check(const uint8_t* in, uint32_t size) {
  // The size is checked before Decode, which reads at fixed offsets up to the end of a full
  // record.
  if (size != uint32_t(kSavedGameRecordSize)) return "saved deal of the wrong size";
  CSavedGame saved;
  Decode(in, &saved);
  return CheckSavedDeal(saved);
}

}  // namespace SavedGameCodec

uint8_t CardByte(int16_t rank, int16_t suit, uint8_t faceUp) {
  uint8_t code = faceUp == 1 ? 0x80 : 0;
  // A suit outside 2 to 4 adds nothing and so encodes as suit 1. For example, suit 3, rank 12,
  // face up gives 128 + 32 + 12 = 172.
  if (suit >= 2 && suit <= 4) code = uint8_t(code + (suit - 1) * 16);
  return uint8_t(code + (rank & 0x0F));
}

bool DecodeCardByte(uint8_t code, int16_t* rank, int16_t* suit, uint8_t* faceUp) {
  const uint8_t value = code & 0x7F;
  const int16_t r = value & 0x0F;
  // A value of 64 or more means bit 6 is set. For 172, the value is 44, the rank is 12 and the
  // suit is 1 + 2 = 3.
  if (value >= 64 || r < 1 || r > 13) return false;
  *faceUp = (code & 0x80) ? 1 : 0;
  *suit = int16_t(1 + (value >> 4));
  *rank = r;
  return true;
}
