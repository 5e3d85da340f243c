/*
 * Converts a background entry to and from its 262-byte big-endian stored form at fixed offsets;
 * Decode reads back exactly what Encode writes.
 */
#include "shell/BackgroundCatalogueCodec.h"

#include <cstring>

namespace BGInfoCodec {

namespace {

enum : int32_t { kFileIndexAt = 0, kResIDAt = 2, kNameAt = 4, kNameSize = 256, kKindAt = 260 };

void PutI16(uint8_t* out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  // High byte first, so -1 is stored as FF FF.
  out[0] = static_cast<uint8_t>(bits >> 8);
  out[1] = static_cast<uint8_t>(bits & 0xFF);
}

int16_t GetI16(const uint8_t* in) { return static_cast<int16_t>((in[0] << 8) | in[1]); }

}  // namespace

void Encode(const BGInfo& info, uint8_t* out) {
  PutI16(out + kFileIndexAt, info.fileIndex);
  PutI16(out + kResIDAt, info.resID);
  std::memset(out + kNameAt, 0, kNameSize);
  // At most 255 name bytes are copied into the zeroed field, so the stored name always keeps a
  // terminator.
  std::memcpy(out + kNameAt, info.name, strnlen(info.name, kNameSize - 1));
  PutI16(out + kKindAt, info.kind);
}

void Decode(const uint8_t* in, BGInfo* info) {
  info->fileIndex = GetI16(in + kFileIndexAt);
  info->resID = GetI16(in + kResIDAt);
  std::memcpy(info->name, in + kNameAt, kNameSize);
  info->name[kNameSize - 1] = '\0';
  info->kind = GetI16(in + kKindAt);
}

}  // namespace BGInfoCodec
