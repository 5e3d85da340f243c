// What can still be taken from a record file whose header or index is
// damaged, and a new file made of it.  Which of the records found are sound
// is for their owners to say: here they are only bytes under a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/KeyFileCodec.h"

struct KeyFileSalvage {
  std::vector<uint8_t> file;                 // the damaged file's bytes
  bool oldLayout = false;                    // the index read as the old format's, at offset 10
  std::vector<KeyFileCodec::Entry> entries;  // entries whose records lie inside it, in index order
  std::vector<KeyFileCodec::Entry> outside;  // entries whose records do not

  const uint8_t* Bytes(const KeyFileCodec::Entry& entry) const { return file.data() + entry.offset; }
};

// Reads the file at path and every index entry that can be believed: one
// that lies in the index area (or, where the header does not say where that
// ends, anywhere in the file) and names at least one byte, all of them
// inside the file and after the header.  A key may be met more than once.
// The index is read where the header's version puts it.  0, or the error of
// reading the file.
int32_t ReadKeyFileSalvage(const char* path, KeyFileSalvage* salvage);

// Reads the entries of the file's bytes again with the index where the
// other format puts it: a damaged version number may name the wrong one.
void ReadOtherLayout(KeyFileSalvage* salvage);

// Keeps the file's bytes beside it under a name of their own, path followed
// by ".damaged-" and the first number from 1 that names nothing yet, so no
// earlier copy is ever overwritten.  0 and the copy's path, or errno's value.
int KeepDamagedCopy(const char* path, const std::vector<uint8_t>& bytes, std::string* copyPath);

// A record to put into a new file.
struct KeyFileRecord {
  int32_t type = 0;
  int16_t id = 0;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
};

// Puts a new record file holding exactly these records (unique keys) in
// place of the file at path, in one step.  0, or a key-file error code.
int32_t WriteKeyFile(const char* path, const std::vector<KeyFileRecord>& records);
