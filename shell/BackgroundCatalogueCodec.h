// The stored form of a background entry: 262 bytes, big-endian, no gaps.
//   0  i16 fileIndex
//   2  i16 resID
//   4  char name[256] (NUL-terminated; bytes after the terminator are zero)
// 260  i16 kind
#pragma once

#include <cstdint>

#include "shell/BackgroundCatalogue.h"

namespace BGInfoCodec {

enum : int32_t { kSize = 262 };

void Encode(const BGInfo& info, uint8_t* out);
void Decode(const uint8_t* in, BGInfo* info);

}  // namespace BGInfoCodec
