#include "engine/CSavedGame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/CGame.h"
#include "engine/GameServices.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "framework/ErrorCode.h"
#include "framework/WIBFileSpec.h"
#include "framework/WIBKeyFile.h"

CSavedGame gSavedGame;
uint8_t gChallengeActive = 0;
// Built before main in every program: it holds the path and makes nothing.
WIBFileSpec gChallengeFileSpec{WIBFileSpec::PathOnly{}};

namespace {

const int32_t kSaveType = FourCharCode("save");

}  // namespace

void CSavedGame::Clear() {
  std::snprintf(title, sizeof title, "%s", kNoSavedGameTitle);
  std::memset(piles, 0, sizeof piles);
  pullCount = 0;
  seed = 0;
  dealWon = 0;
  helpUsed = 0;
  challenge = 0;
}

int32_t CSavedGame::ReadFile() {
  const int16_t id = GetPlayerSaveID();
  if (id == -1) {
    gameType = int16_t(gGameType);
  } else {
    // Only a record that passes its checks is copied into the object; any
    // other is no saved deal.
    int32_t size = 0;
    void* block = nullptr;
    int32_t err = gPrefsFile.GetSize(kSaveType, id, &size);
    if (err == 0) err = gPrefsFile.ReadAlloc(kSaveType, id, &block);
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    if (err == 0) {
      if (const char* damage = SavedGameCodec::Check(bytes, uint32_t(size))) {
        DebugPrintf("Saved game is corrupt! %s - dealing a new game.", damage);
        // The game type is still the player's where the record holds one.
        if (uint32_t(size) == uint32_t(kSavedGameRecordSize)) SavedGameCodec::Decode(bytes, this);
        Clear();
      } else {
        SavedGameCodec::Decode(bytes, this);
      }
    } else if (err != kKeyErrNotFound) {
      DebugPrintf("Error Loading saved game. Error #%d", int(err));
      // The deal is there but could not be read: saving now would put a new
      // deal in its place.
      StopSavingPrefs("the saved deal cannot be read");
    }
    std::free(block);
    if (gameType < 0 || gameType >= kNumGameTypes) {
      DebugPrintf("Saved game has game type %d - no saved game.", int(gameType));
      Clear();
      gameType = kKlondikeGameType;
    }
  }
  gChallengeActive = 0;
  std::memcpy(gChallengeFileSpec.path, challengePath, kChallengePathSize);
  gChallengeFileSpec.path[kChallengePathSize - 1] = '\0';
  gChallengeFileSpec.type = challengeFileType;
  char again[kChallengePathSize];
  std::memcpy(again, gChallengeFileSpec.path, kChallengePathSize);
  gChallengeFileSpec.SetPath(again);
  return 0;
}

int32_t CSavedGame::WriteFile() {
  if (GetPlayerSaveID() == -1) SetPlayerSaveID(UniqueResourceID(kSaveType));
  uint8_t bytes[kSavedGameRecordSize];
  SavedGameCodec::Encode(bytes, *this);
  const int32_t err = gPrefsFile.Write(kSaveType, GetPlayerSaveID(), kSavedGameRecordSize, bytes);
  if (err != 0) DebugPrintf("Error in CSavedGame::WriteFile - Error #%d", int(err));
  return err;
}

// --- what the new-game operation reads --------------------------------------------

const char* SavedDealTitle() { return gSavedGame.title; }
uint16_t SavedDealGameType() { return uint16_t(gSavedGame.gameType); }
uint32_t SavedDealSeed() { return gSavedGame.seed; }
uint8_t SavedDealWon() { return gSavedGame.dealWon; }
uint8_t SavedDealFromWonList() { return gSavedGame.fromWonList; }
