#include "shell/PrefsCheck.h"

#include "framework/ErrorCode.h"
#include "framework/KeyFileSalvage.h"
#include "framework/WIBKeyFile.h"
#include "shell/PrefsSalvage.h"

StoredHeader PeekStoredHeader(const char* path) {
  StoredHeader stored;
  stored.err = WIBKeyFile::PeekHeader(path, &stored.header, &stored.size);
  return stored;
}

PrefsFileFound OpenAndCheckPrefsFile(WIBKeyFile* file, const char* path, int flags, const StoredHeader& stored) {
  if (stored.err == kKeyErrRead) return PrefsFileFound::kUnreadable;
  const int32_t err = file->Open(path, flags, kPrefsCreationWord, 0);
  if (err != 0) {
    DebugPrintf("Error %d opening/creating Prefs file.", int(err));
    const bool damaged = file->Damage() != nullptr;
    file->Close();
    return damaged ? PrefsFileFound::kDamaged : PrefsFileFound::kCannotOpen;
  }
  // A file that counts no record is a new one, its index area and nothing
  // more: bytes past that are records a damaged count leaves out.
  if (stored.err == 0 && stored.header.count == 0 && stored.size > stored.header.dataStart)
    return PrefsFileFound::kDamaged;
  // What the loaders would drop is damage too: it is kept as a copy and
  // told, never dropped without a word.
  switch (FindRecordsTheLoadersDrop(file)) {
    case StoredRecordsFound::kUnreadable:
      return PrefsFileFound::kUnreadable;
    case StoredRecordsFound::kSomeDropped:
      return PrefsFileFound::kDamaged;
    case StoredRecordsFound::kAllTakenUp:
      break;
  }
  return PrefsFileFound::kSound;
}

PrefsFileFound JudgePrefsFile(const char* path, PrefsSalvage* salvage, KeyFileSalvage* read) {
  const StoredHeader stored = PeekStoredHeader(path);
  WIBKeyFile file;
  const PrefsFileFound found = OpenAndCheckPrefsFile(&file, path, kKeyFileNoCreate, stored);
  file.Close();
  if (found != PrefsFileFound::kDamaged) return found;
  PrefsSalvage plan;
  if (!PlanPrefsSalvage(path, salvage ? salvage : &plan, read)) return PrefsFileFound::kUnreadable;
  return found;
}
