#include "shell/PrefsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/CGame.h"
#include "engine/PlayerServices.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/ErrorCode.h"
#include "framework/KeyFileCodec.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "framework/WIBFileSpec.h"
#include "framework/WholeFile.h"
#include "platform/tarn.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/PrefsCheck.h"
#include "shell/PrefsSalvage.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

WIBKeyFile gPrefsFile;
PrefsData* gPrefsData = nullptr;
void (*gPrefsScreenBounds)(WIBRect* bounds) = GetScreenBounds;

namespace {

const int32_t kPrefType = FourCharCode("pref");
const int32_t kWinsType = FourCharCode("Wins");
enum : int32_t { kPrefsFileNameString = 814, kFirstDefaultListString = 11000 };
enum : int16_t { kNotSavingAlert = 17 };
const int kOpenFlags = kKeyFileWritable;
const char kFallbackFileName[] = "QEL Preferences";

// The descriptor that holds the advisory lock, -1 without one.  The lock is
// taken on the per-user folder: the file itself is replaced whole at every
// save, and a lock on the file would stay with the replaced one.
int gLockFd = -1;
// The file is open, locked and ours to write.
bool gSaving = false;
// The player has been told that nothing is saved.
bool gToldNotSaving = false;

// Tells the player once per run that play goes on without saving.
void ReportNotSaving(const char* why) {
  DebugPrintf("Preferences are not saved: %s", why);
  // Closed, the file takes no further write: what it holds stays as the
  // last good save left it.
  gPrefsFile.Close();
  gSaving = false;
  if (gToldNotSaving) return;
  gToldNotSaving = true;
  ShowAlert(kNotSavingAlert);
}

void ReleaseLock() {
  if (gLockFd >= 0) close(gLockFd);
  gLockFd = -1;
}

// Takes the lock of the per-user folder.  0, EWOULDBLOCK when another copy
// holds it, or the error that kept the folder from being opened.
int AcquireLock(const char* folder) {
  ReleaseLock();
  gLockFd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (gLockFd < 0) return errno;
  if (flock(gLockFd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ReleaseLock();
    return err == EWOULDBLOCK ? EWOULDBLOCK : err;
  }
  return 0;
}

bool FolderReady(const char* folder) {
  if (!IsNotDirectory(folder)) return true;
  if (mkdir(folder, 0700) == 0) return true;
  DebugPrintf("Couldn't find prefs folder or create one. Uh oh. Error #%d", 1);
  DebugPrintf("Error %d opening/creating Prefs file.", 1);
  return false;
}

// Opens gPrefsFile for writing, checked.  A file of the old format is
// rewritten in today's as it opens for writing, so it is checked opened
// for reading first: a damaged one is kept exactly as the last run left it.
// That check writes nothing, so one reading of the header serves both.
PrefsFileFound OpenPrefs(const char* path) {
  const StoredHeader stored = PeekStoredHeader(path);
  if (stored.err == 0 && stored.header.version == KeyFileCodec::kVersionOld) {
    WIBKeyFile old;
    const PrefsFileFound checked = OpenAndCheckPrefsFile(&old, path, kKeyFileNoCreate, stored);
    if (checked != PrefsFileFound::kSound) return checked;
  }
  return OpenAndCheckPrefsFile(&gPrefsFile, path, kOpenFlags, stored);
}

// The settings of a first start: the largest window that fits the screen,
// in its middle, and Klondike.
void MakeDefaultPrefs(PrefsData* prefs) {
  WIBRect screen;
  gPrefsScreenBounds(&screen);
  const LongRect bounds = {screen.left, screen.top, screen.right, screen.bottom};
  LongRect content;
  int16_t code = kFirstWindowSize;
  LargestFittingWindowSize(&bounds, &content, &code);
  prefs->windowSize = uint16_t(code);
  prefs->contentWidth = content.right;
  prefs->contentHeight = content.bottom;
  prefs->windowLeft = int16_t((bounds.right - bounds.left - content.right) / 2);
  prefs->windowTop = int16_t((bounds.bottom - bounds.top - content.bottom) / 2);
  prefs->gameType = kKlondikeGameType;
}

void MakeDefaultPrefs() {
  delete gPrefsData;
  gPrefsData = new PrefsData;
  MakeDefaultPrefs(gPrefsData);
  gWindowSize = int16_t(gPrefsData->windowSize);
}

// The default list of won deals of a game type, from its text.
uint32_t* DefaultSeedList(int16_t type) {
  const char* text = nullptr;
  if (!GetIndString(kFirstDefaultListString + type, &text)) text = nullptr;
  return ParseDefaultSeedList(text);
}

// What a new file made of a damaged one holds where it cannot carry the
// settings or a list of won deals over: what a first start would take.
PrefsStandIns DefaultRecords() {
  PrefsStandIns standIns;
  std::unique_ptr<PrefsData> prefs(new PrefsData);
  MakeDefaultPrefs(prefs.get());
  standIns.settings.resize(kPrefsRecordSize);
  PrefsCodec::Encode(standIns.settings.data(), *prefs);
  for (int16_t t = 0; t < kNumGameTypes; ++t) {
    std::unique_ptr<uint32_t[]> list(DefaultSeedList(t));
    if (!list) continue;
    standIns.wonDeals[t].resize((size_t(list[0]) + 1) * 4);
    PrefsCodec::EncodeWins(standIns.wonDeals[t].data(), list.get());
  }
  return standIns;
}

void LoadDefaultSeedList(int16_t type) {
  SetWonSeedList(type, DefaultSeedList(type));
  if (gErrorCode != 0) {
    DebugPrintf("Error #%d building the won-seed list of type %d", int(gErrorCode), int(type));
    gErrorCode = 0;
  }
}

void LoadStoredSeedLists() {
  for (int16_t t = 0; t < kNumGameTypes; ++t) {
    int32_t size = 0;
    void* block = nullptr;
    uint32_t* list = nullptr;
    int32_t err = gPrefsFile.GetSize(kWinsType, t, &size);
    if (err == 0) err = gPrefsFile.ReadAlloc(kWinsType, t, &block);
    if (err == 0) list = PrefsCodec::DecodeWins(static_cast<const uint8_t*>(block), size);
    std::free(block);
    if (err != 0 && err != kKeyErrNotFound) {
      // The stored list is there but could not be read: saving now would
      // put the default list in its place.
      ReportNotSaving("a won-deal list cannot be read");
    }
    if (list) {
      SetWonSeedList(t, list);
    } else {
      DebugPrintf("Error reading 'Wins' resource #%d", int(t));
      LoadDefaultSeedList(t);
    }
  }
}

// Reads 'pref' when it is there and sound.  Answers true when it was read,
// false for a missing record or one that fails its check (defaults; the
// start-up's check of the file has found such a record before).  A record
// that cannot be read stops the saving, so that the defaults are never
// written over it.
bool ReadPrefsRecord() {
  int32_t size = 0;
  if (gPrefsFile.GetSize(kPrefType, 0, &size) != 0) return false;
  void* block = nullptr;
  const int32_t err = gPrefsFile.ReadAlloc(kPrefType, 0, &block);
  if (err != 0) {
    ReportNotSaving("the preferences record cannot be read");
    return false;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  if (const char* damage = PrefsCodec::Check(bytes, uint32_t(size))) {
    DebugPrintf("Damaged preferences: %s", damage);
    std::free(block);
    return false;
  }
  PrefsData* prefs = new PrefsData;
  PrefsCodec::Decode(bytes, prefs);
  std::free(block);
  if (const char* mend = PrefsCodec::Sanitize(prefs)) DebugPrintf("Preferences mended: %s", mend);
  delete gPrefsData;
  gPrefsData = prefs;
  return true;
}

// Where nothing can be saved, the player's own file is still shown for the
// session: opened for reading only, and only when it reads whole, with
// nothing in it that the loaders would drop.  True when its 'pref' record
// was read; a file that does not read whole is closed again.
bool OpenForReadingOnly(const char* path) {
  if (OpenAndCheckPrefsFile(&gPrefsFile, path, kKeyFileNoCreate, PeekStoredHeader(path)) != PrefsFileFound::kSound) {
    gPrefsFile.Close();
    return false;
  }
  return ReadPrefsRecord();
}

}  // namespace

void GetPrefsFilePath(char* out, int size) {
  WIBFileSpec folder;
  const char* name = nullptr;
  if (!GetIndString(kPrefsFileNameString, &name) || !name || !*name) name = kFallbackFileName;
  std::snprintf(out, size_t(size), "%s%s", folder.path, name);
}

bool PrefsFileIsSaving() { return gSaving && gPrefsFile.IsOpen(); }

void StopSavingPrefs(const char* why) { ReportNotSaving(why); }

uint32_t* ParseDefaultSeedList(const char* text) {
  int n = 0;
  if (!text || std::sscanf(text, "%d", &n) != 1 || n < 0) n = 0;
  if (uint32_t(n) > kMaxListSeeds) n = int(kMaxListSeeds);
  uint32_t* list = new (std::nothrow) uint32_t[size_t(n) + 1];
  if (!list) {
    SetErrorCode(kErrOutOfMemory);
    return nullptr;
  }
  list[0] = 0;
  const char* at = text;
  for (int i = 1; i <= n; ++i) {
    at = std::strchr(at, ' ');
    if (!at) break;
    ++at;
    unsigned int seed = 0;
    if (std::sscanf(at, "%x", &seed) != 1) break;
    list[i] = seed;
    list[0] = uint32_t(i);
  }
  return list;
}

void LoadPrefs() {
  char path[WIBFileSpec::kPathSize + 64];
  GetPrefsFilePath(path, int(sizeof path));
  WIBFileSpec folder;
  gSaving = false;

  bool loaded = false;
  if (!FolderReady(folder.path)) {
    ReportNotSaving("the per-user folder cannot be made");
  } else if (const int lock = AcquireLock(folder.path)) {
    ReportNotSaving(lock == EWOULDBLOCK ? "another copy of the game has the file open" : std::strerror(lock));
  } else if (const int unwritable = CheckWholeFileWritable(path)) {
    // Every save makes a new file beside this one: a folder that takes no
    // new file is found now, not at the first save.  The player's own file
    // is still shown for the session.
    ReportNotSaving(std::strerror(unwritable));
    if (!tarn_getconfigbool("deleteprefs")) loaded = OpenForReadingOnly(path);
  } else {
    if (tarn_getconfigbool("deleteprefs")) DeletePrefsFile();
    switch (OpenPrefs(path)) {
      case PrefsFileFound::kSound:
        gSaving = true;
        loaded = ReadPrefsRecord();
        break;
      case PrefsFileFound::kDamaged:
        CreateNewPrefsFile(path);
        loaded = PrefsFileIsSaving() && ReadPrefsRecord();
        break;
      case PrefsFileFound::kUnreadable:
        ReportNotSaving("a record cannot be read");
        break;
      case PrefsFileFound::kCannotOpen:
        ReportNotSaving("the file cannot be opened for writing");
        loaded = OpenForReadingOnly(path);
        break;
    }
  }

  if (!loaded) MakeDefaultPrefs();
  // The stored lists are read whenever the file is open, even without a
  // 'pref' record: they are the player's, and the next save would write
  // the default lists over them.
  if (gPrefsFile.IsOpen()) {
    LoadStoredSeedLists();
  } else {
    for (int16_t t = 0; t < kNumGameTypes; ++t) LoadDefaultSeedList(t);
  }
  gWindowSize = int16_t(gPrefsData->windowSize);
  gGameType = gPrefsData->gameType;
  gCurrentPlayerIndex = 0;
  gWindowWidth = int16_t(gPrefsData->contentWidth);
  gWindowHeight = int16_t(gPrefsData->contentHeight);
}

void CreateNewPrefsFile(const char* path) {
  gPrefsFile.Close();
  gSaving = false;
  delete gPrefsData;
  gPrefsData = nullptr;
  // The damaged file is kept as it is before anything else; its sound
  // records go into the new file, with the defaults for what every save
  // writes that it lacks, before the player is told: stopped while the
  // alert is up, the game finds a sound file next time.  Where either file
  // cannot be written, the file stays untouched and nothing is saved.
  PrefsSalvage salvage;
  const PrefsStandIns standIns = DefaultRecords();
  if (!SalvagePrefsFile(path, &salvage, &standIns)) {
    DebugPrintf("Error salvaging the damaged Prefs file");
    SysBeep();
    ReportNotSaving("the damaged file cannot be copied or replaced");
    return;
  }
  ShowAlertMessage(DamagedPrefsMessage(salvage).c_str());
  const int32_t err = gPrefsFile.Open(path, kOpenFlags, kPrefsCreationWord, 0);
  if (err != 0) {
    DebugPrintf("Assertion failed. result was %d", int(err));
    DebugPrintf("Error %d creating new Prefs file", int(err));
    SysBeep();
    gPrefsFile.Close();
    ReportNotSaving("a new file cannot be made");
    return;
  }
  gSaving = true;
}

void DeletePrefsFile() {
  WIBFileSpec folder;
  if (IsNotDirectory(folder.path)) DebugPrintf("Assertion failed. result was %d", 1);
  char path[WIBFileSpec::kPathSize + 64];
  GetPrefsFilePath(path, int(sizeof path));
  struct stat info;
  if (stat(path, &info) != 0) return;
  const int result = DeleteFileOrDir(path);
  if (result != 0) DebugPrintf("Assertion failed. result was %d", result);
}

void SavePrefs() {
  if (!gPrefsData) {
    DebugPrintf("gPrefsData is nil!");
    return;
  }
  if (!PrefsFileIsSaving()) return;
  PlayerSave save;
  PrefsData& prefs = *gPrefsData;
  prefs.saveCounter = int16_t((prefs.saveCounter + 1) % 10);
  prefs.windowSize = uint16_t(gWindowSize);
  prefs.contentWidth = gWindowWidth;
  prefs.contentHeight = gWindowHeight;
  prefs.gameType = gGameType;
  std::snprintf(prefs.playerName, sizeof prefs.playerName, "%s",
                gCurrentPlayer ? gCurrentPlayer->name : "");
  prefs.numPlayers = gNumPlayers;

  static uint8_t bytes[kPrefsRecordSize];
  PrefsCodec::Encode(bytes, prefs);
  gPrefsFile.Write(kPrefType, 0, kPrefsRecordSize, bytes);
  // Every save writes the list of every game type: a file holding some of
  // them and not others is damaged.
  static uint8_t stored[(kMaxListSeeds + 1) * 4];
  static const uint32_t kEmptyList[1] = {0};
  for (int16_t t = 0; t < kNumGameTypes; ++t) {
    const uint32_t* list = gWinnableDeals[t] && gWinnableDeals[t][0] <= kMaxListSeeds ? gWinnableDeals[t] : kEmptyList;
    PrefsCodec::EncodeWins(stored, list);
    gPrefsFile.Write(kWinsType, t, int32_t(list[0] + 1) * 4, stored);
  }
  if (gCurrentPlayer) SaveCurrentPlayer(gCurrentPlayer);
  // A write that failed fails the whole save, which the end of the save
  // reports; compacting it changes nothing then.
  if (prefs.saveCounter == 0) {
    DebugPrintf("Compressing Prefs file to get rid of empty space.");
    gPrefsFile.Compact();
  }
}

void BeginPlayerSave() { gPrefsFile.BeginSave(); }

int32_t EndPlayerSave() {
  const int32_t err = gPrefsFile.EndSave();
  if (err != 0 && !gPrefsFile.Saving() && PrefsFileIsSaving()) {
    DebugPrintf("Error %d saving the Prefs file", int(err));
    ReportNotSaving("a save failed");
  }
  return err;
}

void ClosePrefsFile() {
  gPrefsFile.Close();
  ReleaseLock();
  gSaving = false;
}

void GetPrefsWindowOrigin(WIBPoint* origin) {
  origin->h = gPrefsData ? gPrefsData->windowLeft : 0;
  origin->v = gPrefsData ? gPrefsData->windowTop : 0;
}

void StorePrefsWindowOrigin(WIBPoint origin) {
  if (!gPrefsData) return;
  gPrefsData->windowLeft = origin.h;
  gPrefsData->windowTop = origin.v;
}

// --- the background catalogue's fields -----------------------------------------

void SetPrefsBackgroundFiles(int16_t count, char* const* files) {
  if (!gPrefsData) return;
  if (count < 0) count = 0;
  if (count > kMaxBackgroundNames) count = kMaxBackgroundNames;
  gPrefsData->numBackgrounds = count;
  for (int16_t i = 0; i < kMaxBackgroundNames; ++i) {
    const char* name = i < count && files[i] ? files[i] : "";
    // A name too long for its slot is cut, and always terminated.
    std::snprintf(gPrefsData->backgroundNames[i], kBackgroundFileNameSize, "%s", name);
  }
}

void SetPrefsBackgroundCounts(int16_t pictures, int16_t patterns, int16_t gradients) {
  if (!gPrefsData) return;
  gPrefsData->numPictureEntries = pictures;
  gPrefsData->numPatternEntries = patterns;
  gPrefsData->numGradientEntries = gradients;
}

int32_t WritePrefsData() {
  if (!gPrefsData) return kErrNotOpen;
  if (!PrefsFileIsSaving()) return 0;
  static uint8_t bytes[kPrefsRecordSize];
  PrefsCodec::Encode(bytes, *gPrefsData);
  return gPrefsFile.Write(kPrefType, 0, kPrefsRecordSize, bytes);
}
