// The start-up's check of the preferences file: whether it takes the file
// whole, finds it damaged (and so salvages it, PrefsSalvage.h), or cannot
// read or open it.  The start-up makes it on the file it opens; the file
// tool asks the same question of any file, changing nothing.
#pragma once

#include <cstdint>

#include "framework/KeyFileCodec.h"

class WIBKeyFile;
struct KeyFileSalvage;
struct PrefsSalvage;

// The word WIBKeyFile::Open is given for the preferences file (it has no
// effect).
constexpr int16_t kPrefsCreationWord = 0x81;

// The file's header as it stands, read before it is opened: an open for
// writing rewrites an old-format one.  `err` is WIBKeyFile::PeekHeader's
// answer.
struct StoredHeader {
  int32_t err = 0;
  KeyFileCodec::Header header;
  uint64_t size = 0;
};
StoredHeader PeekStoredHeader(const char* path);

enum class PrefsFileFound {
  kSound,       // the game takes up the file whole
  kCannotOpen,  // it cannot be opened (permissions, a missing folder, not a regular file)
  kDamaged,     // its header or index does not hold together, or a loader would drop or cut a record
  kUnreadable,  // a read failed: nothing is said of its bytes
};

// Opens `file` on path with `flags` (WIBKeyFile::Open) and checks it, given
// its header as read before the open.  Only a file whose header or index
// does not hold together, or that holds something the loaders would drop,
// is damaged; a read error, no memory or a file that cannot be opened say
// nothing about what the file holds.  The file stays open when sound.
PrefsFileFound OpenAndCheckPrefsFile(WIBKeyFile* file, const char* path, int flags, const StoredHeader& stored);

// What the start-up would find in the file at path, told without changing
// it: it is opened for reading only.  For a damaged file, `salvage` (when
// given) receives what the salvage would carry over and lose -- the parts
// and pieces alert 7 names -- and `read` (when given) the entries the
// salvage would read, with the file's bytes.  A missing file is
// kCannotOpen here (the start-up would make a new one).
PrefsFileFound JudgePrefsFile(const char* path, PrefsSalvage* salvage, KeyFileSalvage* read);
