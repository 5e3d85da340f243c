// Stored form of the undo history.  Everything that knows where a field of
// 'undh' or 'undm' lies is here; the undo manager goes through it.
//
// All integers are big-endian.
// 'undh', 10 bytes: move made u32, count i16, position i16, capacity i16.
// 'undm', (count + 1) x 20 bytes: records 0..count, each from pile i16,
// to pile i16, from index i16, to index i16, four unused bytes, flip u32,
// forced u32.  Record 0 carries no move; it keeps whether automatic play was
// on when the deal was dealt (in flip) and the seed of the deal the history
// belongs to (in forced), tagged so that a record 0 without the tag (an
// older history) reads as automatic play "on" and any deal's history.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/CUndoManager.h"

namespace UndoCodec {

constexpr int32_t kHeaderSize = 10;
constexpr int32_t kRecordSize = 20;
// The most moves a history holds, and the most records its moves record
// holds: record 0 and every move.
constexpr int16_t kMaxCapacity = 32767;
constexpr int32_t kMaxStoredRecords = int32_t(kMaxCapacity) + 1;
// Marks record 0's unused bytes when it carries the automatic-play setting
// only, and when it carries the deal's seed too.
constexpr uint32_t kAutoPlayTag = 0x6175746F;  // 'auto'
constexpr uint32_t kDealTag = 0x6465616C;      // 'deal'

struct Header {
  uint32_t moveMade = 0;
  int16_t count = 0;
  int16_t position = 0;
  int16_t capacity = 0;
};

void EncodeHeader(uint8_t out[kHeaderSize], const Header& header);
Header DecodeHeader(const uint8_t in[kHeaderSize]);

void EncodeRecord(uint8_t out[kRecordSize], const UndoRecord& record);
UndoRecord DecodeRecord(const uint8_t in[kRecordSize]);

// Record 0 for a deal dealt with automatic play on (1) or off (0); the
// second form names the deal by its seed.
UndoRecord MakeDealRecord(int16_t autoPlayAtDeal);
UndoRecord MakeDealRecord(int16_t autoPlayAtDeal, uint32_t seed);
// The setting kept in record 0: its value when tagged, else 1.
int16_t AutoPlayOfDealRecord(const UndoRecord& record);
// The seed of the deal record 0 names; false when it names none.
bool SeedOfDealRecord(const UndoRecord& record, uint32_t* seed);

// The size of the moves record the header counts: records 0..count.
int64_t MovesSizeFor(const Header& header);

// Checks a header against the size of its moves record: counts in range and
// records 0..count, no more and no fewer.  Answers null when sound, else a
// short description of the damage.
const char* CheckHistory(const Header& header, int64_t movesSize);

// A stored record whose numbers could not have come from any move.
bool IsMalformed(const UndoRecord& record);

// Checks a whole stored history: CheckHistory (so never more records than
// a history holds), and every move 1..count one a game could have made.
// Answers null when the history is sound, else a short description.
const char* CheckMoves(const Header& header, const uint8_t* moves, int64_t movesSize);

// Checks the stored 'undh' and 'undm' records as the undo history takes
// them up: a header of its size, CheckMoves, and a record 0 that names no
// deal or the deal of this seed (the saved deal's, 0 without one): the
// moves of another deal are never replayed over this one.  Null when the
// history can be taken up, else a short description.
const char* CheckStored(const uint8_t* header, int64_t headerSize, const uint8_t* moves, int64_t movesSize,
                        uint32_t dealSeed);

}  // namespace UndoCodec
