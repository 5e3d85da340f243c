// What can still be taken from a record file whose header or index is
// damaged, and a new file made of it.  Which of the records found are sound
// is for their owners to say: here they are only bytes under a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/KeyFileCodec.h"

struct KeyFileSalvage {
  // The record types the caller takes; entries of any other type are
  // passed over, neither kept nor counted as lost.
  bool (*takes)(int32_t type) = nullptr;
  std::vector<uint8_t> file;  // the damaged file's bytes
  bool oldLayout = false;     // the index read as the old format's, at offset 10
  // Records that can be believed, one under each key, in index order:
  // inside the file, claiming no byte that another one claims.
  std::vector<KeyFileCodec::Entry> entries;
  // Entries the index has in use whose records cannot be believed: outside
  // the file, claiming bytes another one claims, under a key met twice.
  std::vector<KeyFileCodec::Entry> lost;

  const uint8_t* Bytes(const KeyFileCodec::Entry& entry) const { return file.data() + entry.offset; }
  // Nothing of the index could be read: what the file held cannot be told,
  // unless it held nothing.
  bool NothingRead() const { return entries.empty() && lost.empty(); }
  // The header counts no record, and no other byte of the file is set.
  bool HeldNothing() const;
};

// Reads the file at path and the records its index names.  The index lies
// where the header's version puts it, and where the header holds together
// its count says how many of its entries are in use.  Where it does not,
// the entries in use end where the count ends, or before that at a data
// start inside the file and at the first record they name, whichever comes
// first: a damaged data start or count costs nothing.  The bytes after the
// entries in use are read as entries too, up to the data start where the
// header holds together and else up to where the records begin: each one
// found there is a guess -- an entry a damaged count left out, or a stale
// one -- taken only where it costs nothing a believed entry names (a key of
// its own, bytes no other record claims, past the index), and never
// counted as lost.  0, or the error of reading the file.
int32_t ReadKeyFileSalvage(const char* path, bool (*takes)(int32_t type), KeyFileSalvage* salvage);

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
