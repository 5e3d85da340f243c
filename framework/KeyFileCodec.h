// Byte layout of the keyed record file.  Everything that knows where a field
// lies on disk is here; WIBKeyFile and the record-dump tool go through it.
//
// All integers are big-endian.  The file is a 12-byte header (version u16,
// record count u32, data start u32, two unused bytes), the index area from
// offset 12 up to the data start (16-byte entries: slot offset u32, record
// size u32, type i32, id i16, two unused bytes), then the record slots.
// Unused bytes are written as zeros.  The index area past the entries in
// use has no meaning: whatever lies there is never read as entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KeyFileCodec {

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kOldHeaderSize = 10;    // header of version-0 files: no unused bytes
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kMinSlotSize = 16;
constexpr uint32_t kDefaultCapacity = 8;   // index room of a new file: data start 140

constexpr uint16_t kVersionOld = 0;            // converted when opened
constexpr uint16_t kVersionCurrent = 1;
constexpr uint16_t kVersionConverted = 0xFFFF;  // written after conversion; treated like 1

struct Header {
  uint16_t version = kVersionCurrent;
  uint32_t count = 0;
  uint32_t dataStart = 0;
};

struct Entry {
  uint32_t offset = 0;  // slot offset from the start of the file
  uint32_t size = 0;    // record size in bytes, at least 1
  int32_t type = 0;     // four-character code, compared as signed
  int16_t id = 0;
};

// Bytes a record of `size` occupies: max(size, 16) rounded up to 4.
inline uint64_t SlotSize(uint64_t size) {
  uint64_t n = size < kMinSlotSize ? kMinSlotSize : size;
  return (n + 3) & ~uint64_t{3};
}

// Data start of an index area with room for `entries` entries.
inline uint64_t DataStartFor(uint64_t entries) { return entries * kEntrySize + kHeaderSize; }

// Big-endian primitives.
void PutU16(uint8_t* p, uint16_t v);
void PutU32(uint8_t* p, uint32_t v);
uint16_t GetU16(const uint8_t* p);
uint32_t GetU32(const uint8_t* p);

// The 12-byte header (bytes 10-11 written as zero, ignored when read).
void EncodeHeader(uint8_t out[kHeaderSize], const Header& header);
Header DecodeHeader(const uint8_t in[kHeaderSize]);

// One 16-byte entry (bytes 14-15 written as zero, ignored when read).
void EncodeEntry(uint8_t out[kEntrySize], const Entry& entry);
Entry DecodeEntry(const uint8_t in[kEntrySize]);

// Fills an index area of areaBytes bytes: the count entries, then zeros.
// The caller guarantees count * 16 <= areaBytes.
void EncodeIndex(uint8_t* area, size_t areaBytes, const Entry* entries, uint32_t count);

// Checks a header against the file it came from: the index area must hold
// count entries after a header of headerSize bytes, and must end inside the
// file.  Answers null when sound, else a short description of the damage.
const char* CheckIndexArea(uint32_t count, uint32_t dataStart, uint64_t fileSize,
                           uint32_t headerSize);

// Checks an entry against the file: the record must lie at or after
// `floor` (the data start), and its bytes (wholeSlot 0) or its whole slot
// (wholeSlot 1) must end inside the file.  Answers null when sound, else a
// short description.
const char* CheckEntry(const Entry& entry, uint32_t floor, uint64_t fileSize, bool wholeSlot);

// Whether the records of a file of this version claim whole slots.  The
// old format's records, and a file converted from it, claim only their
// bytes: their slots could be smaller than today's.
inline bool ClaimsWholeSlots(uint16_t version) { return version == kVersionCurrent; }

// The end of what a record claims: its whole slot, or only its bytes.
inline uint64_t ClaimEnd(const Entry& entry, bool wholeSlot) {
  return uint64_t(entry.offset) + (wholeSlot ? SlotSize(entry.size) : entry.size);
}

// Whether two records claim a byte in common.
inline bool ClaimsMeet(const Entry& a, const Entry& b, bool wholeSlot) {
  return a.offset < ClaimEnd(b, wholeSlot) && b.offset < ClaimEnd(a, wholeSlot);
}

// Marks each entry whose record claims a byte that another one claims
// too: the two cannot both be right.
std::vector<bool> MarkOverlaps(const Entry* entries, size_t count, bool wholeSlot);

// Checks that no two records claim the same bytes.  Answers null when
// sound, else a short description.
const char* CheckOverlaps(const Entry* entries, uint32_t count, bool wholeSlot);

// Marks each entry whose key another entry has too.
std::vector<bool> MarkRepeatedKeys(const Entry* entries, size_t count);

// Checks that the entries name every key once.
const char* CheckUniqueKeys(const Entry* entries, uint32_t count);

// Orders entries by type, then id, both signed.
inline int CompareKey(int32_t typeA, int16_t idA, int32_t typeB, int16_t idB) {
  if (typeA != typeB) return typeA < typeB ? -1 : 1;
  if (idA != idB) return idA < idB ? -1 : 1;
  return 0;
}

}  // namespace KeyFileCodec
