// The player table and the operations that create, load, apply and save the
// current player.  The table holds one record: only the first stored player
// is loaded.
#include "shell/PlayerRecord.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/PlayerServices.h"
#include "engine/UndoServices.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"
#include "framework/WIBDate.h"
#include "shell/PlayerCodec.h"
#include "shell/Players.h"
#include "shell/Music.h"
#include "shell/PrefsFile.h"
#include "shell/QELMenu.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

PlayerRecord gPlayerTable[1];
int16_t gNumPlayers = 0;
int16_t gCurrentPlayerIndex = 0;
PlayerRecord* gCurrentPlayer = nullptr;

namespace {

const int32_t kPlayerType = FourCharCode("plyr");
const char kSamplePlayerName[] = "Sample Player";
const char kComparisonPlayerName[] = "Comparison Player";
const char kRandomBackgroundName[] = "Random Any Type";
const char kSpecialDeckName[] = "Quibbet";
enum : int16_t { kRandomBackgroundKind = 4, kDefaultMusicVolume = 180 };
constexpr int kTableSize = int(sizeof gPlayerTable / sizeof gPlayerTable[0]);

uint32_t NowInSeconds() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

// The thirteen option switches and their record fields.
struct OptionPair {
  uint8_t* global;
  int16_t PlayerRecord::*field;
};
const OptionPair kOptions[] = {
    {&gSidePanelOption, &PlayerRecord::optSidePanel},
    {&gSoundOn, &PlayerRecord::optSound},
    {&gMusicOn, &PlayerRecord::optMusic},
    {&gHandCursorOption, &PlayerRecord::optHandCursor},
    {&gScoreBoxOption, &PlayerRecord::optScoreBox},
    {&gWinnableOnlyOption, &PlayerRecord::optWinnableOnly},
    {&gAnimationOption, &PlayerRecord::optAnimation},
    {&gAutoPlayOption, &PlayerRecord::optAutoPlay},
    {&gResultsDialogOption, &PlayerRecord::optResultsDialog},
    {&gInvertShiftHilite, &PlayerRecord::optInvertShift},
    {&gConfirmAbandonOption, &PlayerRecord::optConfirmAbandon},
    {&gRandomGameTypeOption, &PlayerRecord::optRandomGameType},
    {&gEventSoundsOn, &PlayerRecord::optEventSounds},
};

void CopyOptionsToGlobals(const PlayerRecord* rec) {
  for (const OptionPair& pair : kOptions) *pair.global = rec->*pair.field == 1 ? 1 : 0;
  gMusicNoPause = rec->musicNoPause;
  gUseMusicCommand = rec->useMusicCommand;
}

void CopyText(char* to, size_t size, const char* from) { std::snprintf(to, size, "%s", from ? from : ""); }

// Reads one stored player into the slot; false when the record cannot be
// used (missing, failing its check, unreadable).
bool ReadPlayer(int16_t id, PlayerRecord* into) {
  int32_t size = 0;
  void* block = nullptr;
  int32_t err = gPrefsFile.GetSize(kPlayerType, id, &size);
  if (err == 0) err = gPrefsFile.ReadAlloc(kPlayerType, id, &block);
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  const char* damage = err == 0 ? PlayerCodec::Check(bytes, uint32_t(size)) : nullptr;
  if (err != 0 || damage) {
    DebugPrintf("Error #%d in LoadAllPlayers (%s)", int(err), damage ? damage : "unreadable");
    std::free(block);
    return false;
  }
  PlayerCodec::Decode(bytes, into);
  std::free(block);
  if (const char* mend = PlayerCodec::Sanitize(into)) DebugPrintf("Player record mended: %s", mend);
  // The record is found again by the id it is stored under.
  into->id = id;
  return true;
}

}  // namespace

void InitPlayerRecord(PlayerRecord* rec, const char* name) {
  // Fields a new player does not set are zero.
  std::memset(rec, 0, sizeof *rec);
  rec->id = rec->saveID = rec->undoID = -1;
  CopyText(rec->name, sizeof rec->name, name);
  rec->optSound = 1;
  rec->optMusic = 1;
  rec->optSidePanel = 1;
  rec->optHandCursor = 0;
  rec->optWinnableOnly = 0;
  rec->optAnimation = 1;
  rec->backgroundKind = kRandomBackgroundKind;
  CopyText(rec->backgroundName, sizeof rec->backgroundName, kRandomBackgroundName);
  rec->optAutoPlay = 1;
  rec->optResultsDialog = 1;
  rec->optScoreBox = 1;
  rec->optInvertShift = 1;
  rec->optConfirmAbandon = 1;
  rec->optRandomGameType = 0;
  rec->optEventSounds = 1;
  rec->displayOption = 0;
  rec->musicVolume = kDefaultMusicVolume;
  rec->musicNoPause = 1;
  rec->useMusicCommand = 0;
  for (int i = 0; i < kMaxSongs; ++i) rec->songOrder[i] = -1;
  // The music list is empty: no song enters the playlist.
  rec->playlistCount = 0;
  rec->songCount = 0;
  CopyOptionsToGlobals(rec);
  gMusicCommandLine[0] = '\0';
  CopyText(rec->comparisonName, sizeof rec->comparisonName, kComparisonPlayerName);
}

void AddPlayer(const char*, int32_t clickFlag) {
  if (gNumPlayers >= kTableSize) gNumPlayers = kTableSize - 1;
  const int16_t index = gNumPlayers;
  gNumPlayers = int16_t(gNumPlayers + 1);
  gCurrentPlayerIndex = index;
  gCurrentPlayer = &gPlayerTable[index];
  InitPlayerRecord(gCurrentPlayer, kSamplePlayerName);
  delete gGame;
  gGame = nullptr;
  gUndoManager.ResetAndUpdateMenu();
  SaveCurrentPlayer(gCurrentPlayer);
  ApplyPlayerSettings(gCurrentPlayer);
  if (clickFlag == 1) PlayRandomClickSound();
}

void LoadAllPlayers() {
  int32_t count = 0;
  gPrefsFile.CountIDs(kPlayerType, &count);
  if (count != gNumPlayers) DebugPrintf("Assertion failed. result was %d", 1);
  // The table holds one player: the first stored record that can be read.
  // (A record of the wrong size never gets here: the preferences file
  // treats it as damage when it opens.)  One that cannot be read is not
  // damaged, and nothing is saved over it this run.
  int16_t loaded = 0;
  for (int32_t i = 0; i < count && loaded < kTableSize; ++i) {
    int16_t id = 0;
    const int32_t err = gPrefsFile.GetIndID(kPlayerType, i, &id);
    if (err != 0) {
      DebugPrintf("Error #%d in LoadAllPlayers", int(err));
      continue;
    }
    if (ReadPlayer(id, &gPlayerTable[loaded])) {
      ++loaded;
    } else {
      StopSavingPrefs("a player record cannot be read");
    }
  }
  gNumPlayers = loaded;
}

void SelectStartupPlayer() {
  if (gCurrentPlayerIndex < 0 || gCurrentPlayerIndex >= gNumPlayers) gCurrentPlayerIndex = 0;
  gCurrentPlayer = &gPlayerTable[gCurrentPlayerIndex];
  ApplyPlayerSettings(gCurrentPlayer);
  gMenuBar.PlayerChanged();
}

void SetUpPlayers() {
  int32_t stored = 0;
  gPrefsFile.CountIDs(kPlayerType, &stored);
  gNumPlayers = gPrefsData ? gPrefsData->numPlayers : 0;
  if (gNumPlayers != stored) {
    DebugPrintf("Prefs file says there are %d players but there are %d 'plyr' resources.", int(gNumPlayers),
                int(stored));
    gNumPlayers = int16_t(stored > kTableSize ? kTableSize : stored);
  }
  if (gNumPlayers > 0) {
    LoadAllPlayers();
    if (gNumPlayers > 0) {
      SelectStartupPlayer();
      return;
    }
  }
  gNumPlayers = 0;
  AddPlayer("", 0);
  gCurrentPlayerIndex = 0;
}

void ApplyPlayerSettings(PlayerRecord* rec) {
  CopyOptionsToGlobals(rec);
  CopyText(gMusicCommandLine, sizeof gMusicCommandLine, rec->musicCommand);
  SetMusicCommand(gMusicCommandLine);
  if (gBackgroundOffView) {
    gRandomBackgroundChosen = 0;
    gBackgroundOffView->Update();
  }
  gSavedGame.Clear();
  gSavedGame.ReadFile();
  gGameType = uint16_t(gSavedGame.gameType);
  gUndoManager.Load();
  StopMusicUnlessEnabled();
  SetMusicVolume(rec->musicVolume);
  UpdateMenuChecks();
  gSpecialDeck = std::strcmp(rec->name, kSpecialDeckName) == 0 ? 1 : 0;
  if (gCardsOffView) gCardsOffView->Update();
}

// The deal, its moves and the player that names them reach the file in
// one save: never a player naming a deal or history the file lacks, nor a
// deal with another deal's moves.
int32_t SaveCurrentPlayer(PlayerRecord* rec) {
  if (!rec) return 0;
  BeginPlayerSave();
  if (gGame) gGame->SaveGameState();
  gUndoManager.SaveUndo();
  if (!gGame) {
    DebugPrintf("gGame is nil");
  } else if (gGameTimer.IsRunning()) {
    // The open stretch of play is counted once: it is added and a new one
    // begins now.
    const uint32_t now = NowInSeconds();
    const int32_t elapsed = int32_t(now - gGame->clockStart);
    if (elapsed > 0) rec->dealSeconds += uint32_t(elapsed);
    gGame->clockStart = now;
  }
  for (const OptionPair& pair : kOptions) rec->*pair.field = *pair.global != 0 ? 1 : 0;
  rec->musicNoPause = int16_t(gMusicNoPause);
  rec->useMusicCommand = int16_t(gUseMusicCommand);
  CopyText(rec->musicCommand, sizeof rec->musicCommand, gMusicCommandLine);
  const int32_t written = WritePlayerRecord(rec);
  const int32_t saved = EndPlayerSave();
  return written != 0 ? written : saved;
}

void SaveCurrentPlayer() { SaveCurrentPlayer(gCurrentPlayer); }

int32_t WritePlayerRecord(PlayerRecord* rec) {
  // Without a file of ours to write (another copy has it, or it cannot be
  // written) nothing is stored; the player has been told once.
  if (!PrefsFileIsSaving()) return kErrNotOpen;
  if (rec->id == -1) rec->id = UniqueResourceID(kPlayerType);
  static uint8_t bytes[kPlayerRecordSize];
  PlayerCodec::Encode(bytes, *rec);
  const int32_t err = gPrefsFile.Write(kPlayerType, rec->id, kPlayerRecordSize, bytes);
  if (err != 0) {
    DebugPrintf("Assertion failed. result was %d", int(err));
    SysBeep();
    StopSavingPrefs("the player record cannot be written");
  }
  return err;
}

int32_t FindPlayer(const char* name) {
  for (int16_t i = 0; i < gNumPlayers && i < kTableSize; ++i)
    if (std::strcmp(gPlayerTable[i].name, name) == 0) return i;
  DebugPrintf("Couldn't find a player with that name");
  return -1;
}
