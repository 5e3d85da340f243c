/*
 * Encodes and decodes the big-endian header and index entries of the keyed record file, and checks
 * a decoded index against its file: the index area's bounds, each record's bounds, records sharing
 * bytes, and keys used twice. The two marking passes sort entry positions rather than the entries
 * themselves, so their results line up with the caller's array.
 */
#include "framework/KeyFileCodec.h"

#include <algorithm>
#include <cstring>

namespace KeyFileCodec {

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

// Both bytes are promoted to int before the shift, so bytes 0x01 0x02 give 258.
uint16_t GetU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

uint32_t GetU32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void EncodeHeader(uint8_t out[kHeaderSize], const Header& header) {
  PutU16(out + 0, header.version);
  PutU32(out + 2, header.count);
  PutU32(out + 6, header.dataStart);
  PutU16(out + 10, 0);
}

Header DecodeHeader(const uint8_t in[kHeaderSize]) {
  Header header;
  header.version = GetU16(in + 0);
  header.count = GetU32(in + 2);
  header.dataStart = GetU32(in + 6);
  return header;
}

void EncodeEntry(uint8_t out[kEntrySize], const Entry& entry) {
  PutU32(out + 0, entry.offset);
  PutU32(out + 4, entry.size);
  PutU32(out + 8, uint32_t(entry.type));
  PutU16(out + 12, uint16_t(entry.id));
  PutU16(out + 14, 0);
}

Entry DecodeEntry(const uint8_t in[kEntrySize]) {
  Entry entry;
  entry.offset = GetU32(in + 0);
  entry.size = GetU32(in + 4);
  // Converted through uint32_t, so a type with the top bit set reads back negative, and CompareKey
  // orders it before positive types.
  entry.type = int32_t(GetU32(in + 8));
  entry.id = int16_t(GetU16(in + 12));
  return entry;
}

void EncodeIndex(uint8_t* area, size_t areaBytes, const Entry* entries, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) EncodeEntry(area + size_t(i) * kEntrySize, entries[i]);
  size_t used = size_t(count) * kEntrySize;
  std::memset(area + used, 0, areaBytes - used);
}

const char* CheckIndexArea(uint32_t count, uint32_t dataStart, uint64_t fileSize,
                           uint32_t headerSize) {
  // Tested first so that dataStart - headerSize below cannot wrap around.
  if (dataStart < headerSize) return "data start lies inside the header";
  // The product is taken in 64 bits so that a huge count cannot wrap; a new file with data start
  // 140 and a 12-byte header has room for 128 / 16 = 8 entries.
  if (uint64_t(count) * kEntrySize > dataStart - headerSize)
    return "record count exceeds the index area";
  if (dataStart > fileSize) return "data start lies past the end of the file";
  return nullptr;
}

const char* CheckEntry(const Entry& entry, uint32_t floor, uint64_t fileSize, bool wholeSlot) {
  // A size of 0 is rejected, as is any size that would be negative as int32_t.
  if (entry.size < 1 || entry.size > uint32_t(INT32_MAX)) return "record size out of range";
  if (entry.offset < floor) return "record lies before the data start";
  // ClaimEnd adds in 64 bits, so an offset near the 32-bit limit cannot wrap past the file size.
  if (ClaimEnd(entry, wholeSlot) > fileSize) return "record reaches past the end of the file";
  return nullptr;
}

std::vector<bool> MarkOverlaps(const Entry* entries, size_t count, bool wholeSlot) {
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].offset < entries[b].offset; });
  // In offset order, a record that starts before the furthest end met so
  // far shares bytes with the record that reaches there.
  std::vector<bool> marked(count, false);
  uint64_t furthest = 0;
  size_t reaching = 0;
  for (size_t i : order) {
    // Offsets 100 (size 40, reaching 140) then 120: 120 < 140, so both entries are marked.
    if (entries[i].offset < furthest) marked[i] = marked[reaching] = true;
    // On equal ends the earlier record stays the one that reaches there.
    if (ClaimEnd(entries[i], wholeSlot) > furthest) {
      furthest = ClaimEnd(entries[i], wholeSlot);
      reaching = i;
    }
  }
  return marked;
}

const char* CheckOverlaps(const Entry* entries, uint32_t count, bool wholeSlot) {
  const std::vector<bool> marked = MarkOverlaps(entries, count, wholeSlot);
  if (std::find(marked.begin(), marked.end(), true) != marked.end()) return "two records share bytes";
  return nullptr;
}

std::vector<bool> MarkRepeatedKeys(const Entry* entries, size_t count) {
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  const auto byKey = [&](size_t a, size_t b) {
    return CompareKey(entries[a].type, entries[a].id, entries[b].type, entries[b].id) < 0;
  };
  std::sort(order.begin(), order.end(), byKey);
  // In key order, an entry and the next share a key when neither comes first.
  std::vector<bool> marked(count, false);
  for (size_t i = 1; i < count; ++i)
    if (!byKey(order[i - 1], order[i])) marked[order[i - 1]] = marked[order[i]] = true;
  return marked;
}

const char* CheckUniqueKeys(const Entry* entries, uint32_t count) {
  const std::vector<bool> marked = MarkRepeatedKeys(entries, count);
  if (std::find(marked.begin(), marked.end(), true) != marked.end()) return "two records under one key";
  return nullptr;
}

}  // namespace KeyFileCodec
