/*
 * Converts the undo header and its move records between structs and their fixed big-endian byte
 * layout, and vets a stored history before the undo history takes it up. Each Encode/Decode pair
 * uses the same KeyFileCodec helpers at the same offsets. MakeDealRecord builds record 0, and
 * AutoPlayOfDealRecord and SeedOfDealRecord read it back. The checks are layered: CheckStored
 * checks the header size and then calls CheckMoves. CheckMoves runs CheckHistory before it decodes
 * any move, and the seed in record 0 is compared only after both pass.
 */
#include "engine/UndoCodec.h"

#include "framework/KeyFileCodec.h"

namespace UndoCodec {

using KeyFileCodec::GetU16;
using KeyFileCodec::GetU32;
using KeyFileCodec::PutU16;
using KeyFileCodec::PutU32;

void EncodeHeader(uint8_t out[kHeaderSize], const Header& header) {
  PutU32(out + 0, header.moveMade);
  // Signed fields are written as their raw 16-bit pattern and DecodeHeader casts them back, so a
  // stored value above 32767 reads as negative, which CheckHistory rejects.
  PutU16(out + 4, uint16_t(header.count));
  PutU16(out + 6, uint16_t(header.position));
  PutU16(out + 8, uint16_t(header.capacity));
}

Header DecodeHeader(const uint8_t in[kHeaderSize]) {
  Header header;
  header.moveMade = GetU32(in + 0);
  header.count = int16_t(GetU16(in + 4));
  header.position = int16_t(GetU16(in + 6));
  header.capacity = int16_t(GetU16(in + 8));
  return header;
}

void EncodeRecord(uint8_t out[kRecordSize], const UndoRecord& record) {
  PutU16(out + 0, uint16_t(record.fromPile));
  PutU16(out + 2, uint16_t(record.toPile));
  PutU16(out + 4, uint16_t(record.fromIndex));
  PutU16(out + 6, uint16_t(record.toIndex));
  PutU32(out + 8, record.unused);
  PutU32(out + 12, record.flip);
  PutU32(out + 16, record.forced);
}

UndoRecord DecodeRecord(const uint8_t in[kRecordSize]) {
  UndoRecord record;
  record.fromPile = int16_t(GetU16(in + 0));
  record.toPile = int16_t(GetU16(in + 2));
  record.fromIndex = int16_t(GetU16(in + 4));
  record.toIndex = int16_t(GetU16(in + 6));
  record.unused = GetU32(in + 8);
  record.flip = GetU32(in + 12);
  record.forced = GetU32(in + 16);
  return record;
}

UndoRecord MakeDealRecord(int16_t autoPlayAtDeal) {
  // Zero-initialised, so both piles and both indexes are 0; IsMalformed would reject such a
  // record, which is why CheckMoves skips record 0.
  UndoRecord record = {};
  record.unused = kAutoPlayTag;
  record.flip = autoPlayAtDeal ? 1 : 0;
  return record;
}

UndoRecord MakeDealRecord(int16_t autoPlayAtDeal, uint32_t seed) {
  // Starts from the auto-play form so flip keeps the setting; only the tag changes and the seed
  // goes into forced.
  UndoRecord record = MakeDealRecord(autoPlayAtDeal);
  record.unused = kDealTag;
  record.forced = seed;
  return record;
}

int16_t AutoPlayOfDealRecord(const UndoRecord& record) {
  if (record.unused != kAutoPlayTag && record.unused != kDealTag) return 1;
  return record.flip ? 1 : 0;
}

bool SeedOfDealRecord(const UndoRecord& record, uint32_t* seed) {
  if (record.unused != kDealTag) return false;
  *seed = record.forced;
  return true;
}

// Example: count 4 gives (4 + 1) x 20 = 100 bytes; widening to 64 bits before adding keeps count
// 32767 from overflowing.
int64_t MovesSizeFor(const Header& header) { return (int64_t(header.count) + 1) * kRecordSize; }

const char* CheckHistory(const Header& header, int64_t movesSize) {
  if (header.count < 0) return "negative record count";
  if (header.position < 0 || header.position > header.count) return "position outside the history";
  // The game writes exactly records 0..count.
  const int64_t whole = MovesSizeFor(header);
  if (movesSize < whole) return "moves record too short";
  if (movesSize > whole) return "moves record longer than its count";
  return nullptr;
}

bool IsMalformed(const UndoRecord& record) {
  // A game has at most 53 piles and a pile at most 104 cards.
  constexpr int16_t kMaxPiles = 53, kMaxCardIndex = 104;
  // A negative fromPile is checked by its magnitude, so -3 passes as pile 3; toPile gets no such
  // allowance.
  const int16_t from = record.fromPile < 0 ? int16_t(-record.fromPile) : record.fromPile;
  return from < 1 || from > kMaxPiles || record.toPile < 1 || record.toPile > kMaxPiles ||
         record.fromIndex < 0 || record.fromIndex > kMaxCardIndex || record.toIndex < 0 ||
         record.toIndex > kMaxCardIndex;
}

const char* CheckMoves(const Header& header, const uint8_t* moves, int64_t movesSize) {
  if (const char* damage = CheckHistory(header, movesSize)) return damage;
  // Starts at 1 because record 0 holds the deal record, not a move; CheckHistory has already shown
  // the buffer holds exactly records 0..count, so every decode stays inside it.
  for (int32_t i = 1; i <= header.count; ++i)
    if (IsMalformed(DecodeRecord(moves + int64_t(i) * kRecordSize))) return "a move no game could make";
  return nullptr;
}

const char* CheckStored(const uint8_t* header, int64_t headerSize, const uint8_t* moves, int64_t movesSize,
                        uint32_t dealSeed) {
  if (headerSize != kHeaderSize) return "undo header of the wrong size";
  if (const char* damage = CheckMoves(DecodeHeader(header), moves, movesSize)) return damage;
  uint32_t seed = 0;
  // Record 0 can be read here only because CheckMoves passed, which shows movesSize is at least
  // one record; an untagged record 0 names no deal and is accepted for any seed.
  if (SeedOfDealRecord(DecodeRecord(moves), &seed) && seed != dealSeed) return "the moves of another deal";
  return nullptr;
}

}  // namespace UndoCodec
