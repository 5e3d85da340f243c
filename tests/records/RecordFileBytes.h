// Helpers for the record-file tests: files as byte vectors, and a builder
// that lays out expected bytes by hand, field by field, big-endian.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace recordtest {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Appends big-endian fields; At() places the next field at an offset,
// filling the gap with zeros.
struct Builder {
  Bytes bytes;
  Builder& U16(uint32_t v) {
    bytes.push_back(uint8_t(v >> 8));
    bytes.push_back(uint8_t(v));
    return *this;
  }
  Builder& U32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    return *this;
  }
  Builder& Text(const char* four) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(four[i]));
    return *this;
  }
  Builder& Raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Builder& At(size_t offset) {
    if (bytes.size() < offset) bytes.resize(offset, 0);
    return *this;
  }
  // Header: version, count, data start, two zero bytes.
  Builder& Header(uint32_t version, uint32_t count, uint32_t dataStart) {
    return U16(version).U32(count).U32(dataStart).U16(0);
  }
  // Index entry: offset, size, type, id, two zero bytes.
  Builder& Entry(uint32_t offset, uint32_t size, const char* type, int16_t id) {
    return U32(offset).U32(size).Text(type).U16(uint16_t(id)).U16(0);
  }
};

// n bytes of recognisable content: seed, seed+1, ...
inline Bytes Pattern(size_t n, uint8_t seed) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(seed + i);
  return bytes;
}

}  // namespace recordtest
