/*
 * Builds and reads the preferences file that tests start the program with. PrefsFilePath loads the
 * string resources if string 814 is not yet there and asks for the path. The write functions
 * delete that file and rebuild it with a 'plyr' record. WritePlayerWithDealPrefs then deals a
 * headless game and lets the game's own save write a 'save' record into the reopened file.
 * UnloadPlayerData drops what LoadPlayerData built.
 */
#include "support/PrefsFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/StringResources.h"
#include "framework/WIBFileSpec.h"
#include "framework/WIBKeyFile.h"
#include "shell/PlayerCodec.h"
#include "shell/Players.h"
#include "shell/PrefsFile.h"
#include "support/HeadlessGame.h"

namespace qeltest {

std::string PrefsFilePath() {
  const char* name = nullptr;
  // String 814 names the file, so the resources are loaded only when it cannot yet be read.
  if (!GetIndString(814, &name)) LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  char path[512];
  GetPrefsFilePath(path, int(sizeof path));
  return path;
}

PlayerRecord NewPlayer() {
  // InitPlayerRecord also sets the option switches: keep them as they were.
  const uint8_t invert = gInvertShiftHilite, scoreBox = gScoreBoxOption, autoPlay = gAutoPlayOption,
                animation = gAnimationOption, sound = gSoundOn;
  PlayerRecord rec;
  InitPlayerRecord(&rec, "Sample Player");
  gInvertShiftHilite = invert;
  gScoreBoxOption = scoreBox;
  gAutoPlayOption = autoPlay;
  gAnimationOption = animation;
  gSoundOn = sound;
  return rec;
}

PlayerRecord PlainTablePlayer() {
  PlayerRecord player = NewPlayer();
  player.optInvertShift = 0;
  player.backgroundKind = 2;
  // snprintf keeps the name within the record's field, terminated.
  std::snprintf(player.backgroundName, sizeof player.backgroundName, "Baize");
  return player;
}

bool WritePlayerOnlyPrefs(const PlayerRecord& player) {
  const std::string path = PrefsFilePath();
  WIBFileSpec folder;
  // The per-user folder is made if it is absent; mkdir's failure on an existing folder is ignored.
  mkdir(folder.path, 0700);
  // The old file is removed first, so the new one holds only the record written below.
  unlink(path.c_str());
  WIBKeyFile file;
  if (file.Open(path.c_str(), kKeyFileWritable, 0, 0) != 0) return false;
  PlayerRecord stored = player;
  stored.id = 1;
  // The record is encoded into a fixed kPlayerRecordSize buffer and written as 'plyr' id 1; the
  // file is closed whether or not the write succeeded.
  static uint8_t bytes[kPlayerRecordSize];
  PlayerCodec::Encode(bytes, stored);
  const bool ok = file.Write(FourCharCode("plyr"), 1, kPlayerRecordSize, bytes) == 0;
  file.Close();
  return ok;
}

bool WritePlayerWithDealPrefs(const PlayerRecord& player, int16_t type, uint32_t seed,
                              int16_t windowSize) {
  constexpr int16_t kSaveID = 1;
  PlayerRecord stored = player;
  // The player must name save ID 1 before it is written, so that once loaded it points at the
  // 'save' record stored below.
  stored.saveID = kSaveID;
  if (!WritePlayerOnlyPrefs(stored)) return false;

  // The game lives until the function returns, so its destructor runs after the file is closed, on
  // every path out.
  HeadlessGame game(windowSize);
  game.Deal(type, seed, player.optAutoPlay == 1);
  // The game's save writes into the preferences file for the current player.
  gCurrentPlayer->saveID = kSaveID;
  // kKeyFileNoCreate requires the file that WritePlayerOnlyPrefs just made; SaveGameState writes
  // through gPrefsFile, so it must be open first.
  if (gPrefsFile.Open(PrefsFilePath().c_str(), kKeyFileWritable | kKeyFileNoCreate, 0, 0) != 0)
    return false;
  gGame->SaveGameState();
  int32_t size = 0;
  // Success means the 'save' record with id 1 exists and has exactly the saved-game record size.
  const bool saved = gPrefsFile.GetSize(FourCharCode("save"), kSaveID, &size) == 0 &&
                     size == kSavedGameRecordSize;
  gPrefsFile.Close();
  return saved;
}

void LoadPlayerData() {
  // Cleared first, so LoadPrefs and SetUpPlayers start with no player.
  gCurrentPlayer = nullptr;
  gNumPlayers = 0;
  LoadPrefs();
  SetUpPlayers();
}

void UnloadPlayerData() {
  ClosePrefsFile();
  delete gPrefsData;
  gPrefsData = nullptr;
  FreeWonSeedLists();
  gCurrentPlayer = nullptr;
  gNumPlayers = 0;
  gSavedGame.Clear();
  gUndoManager.Reset();
}

}  // namespace qeltest
