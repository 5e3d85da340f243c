// What can still be taken from a record file whose header or index is
// damaged, and a new file made of it.  Which of the records found are sound
// is for their owners to say: here they are only bytes under a key.
#pragma once

#include <cstdint>
#include <functional>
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
  // Entries in use of types the caller does not take.
  uint32_t passedOver = 0;
  // The bytes past the entries in use, up to the data start where the
  // header holds together (`spareEndKnown`) and else up to where the
  // records begin: entries a damaged count left out may lie there, among
  // stale ones and bytes of no meaning (TakeGuessedEntries).
  uint64_t spareFrom = 0, spareTo = 0;
  bool spareEndKnown = false;

  const uint8_t* Bytes(const KeyFileCodec::Entry& entry) const { return file.data() + entry.offset; }
  // Nothing of the index could be read: what the file held cannot be told,
  // unless it held nothing.
  bool NothingRead() const { return entries.empty() && lost.empty(); }
  // The file is an empty record file as a new one is made: a header of a
  // version the format knows counting no record, its index area, and no
  // other byte set.
  bool HeldNothing() const;
};

// Reads the file at path and the records its index names.  The index lies
// where the header's version puts it, and where the header holds together
// its count says how many of its entries are in use.  Where it does not,
// the entries in use end where the count ends, or before that at a data
// start inside the file and at the first record they name, whichever comes
// first: a damaged data start or count costs nothing.
//
// The game writes its index in key order, no key twice.  Where the entries
// counted leave that order, and those from there on cannot be the rest of
// that index with one entry damaged -- a single entry repeating a key of
// the run before it, or several that do not go on from it -- they are
// what a wrong count took in: they are read as spare entries, neither
// believed nor lost, and the records of the run come back.  0, or the
// error of reading the file.
int32_t ReadKeyFileSalvage(const char* path, bool (*takes)(int32_t type), KeyFileSalvage* salvage);

// Takes, from the spare bytes past the entries in use, the entries that a
// damaged count may have left out and that the caller wants (`wanted` is
// asked of each one that could be taken, in index order, and answers
// whether to take it; its record's bytes are there to read).  Each one is
// a guess, taken only where it costs nothing a believed entry names: under
// a key no entry in use has, for bytes no record taken claims, and past
// the index area -- past its data start where the header holds together,
// else at least past the guess itself.  Taken, it joins `entries`; nothing
// else is ever counted as lost.
void TakeGuessedEntries(KeyFileSalvage* salvage, const std::function<bool(const KeyFileCodec::Entry&)>& wanted);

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
