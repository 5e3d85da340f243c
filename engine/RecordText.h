// Text fields of stored records: NUL-terminated strings in fixed fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace RecordText {

// Writes text into a field of size bytes: the string (cut to size - 1
// characters), the rest zeros.
inline void Put(uint8_t* field, const char* text, size_t size) {
  std::memset(field, 0, size);
  std::memcpy(field, text, strnlen(text, size - 1));
}

// Reads a field of size bytes; the copy is always terminated.
inline void Get(const uint8_t* field, char* text, size_t size) {
  std::memcpy(text, field, size);
  text[size - 1] = '\0';
}

}  // namespace RecordText
