// Fuzzes the loading of the preferences file: the key file, 'pref', the
// won-seed lists, the player, the saved deal and the undo history, then a
// save of what was loaded.  An input is either a whole file (first byte
// even) or patches over a sound file made at start (first byte odd): pairs
// of a 32-bit offset and up to 16 bytes, and optionally a cut.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/StringResources.h"
#include "framework/WIBFileSpec.h"
#include "shell/PlayerRecord.h"
#include "shell/PrefsFile.h"
#include "support/PrefsFiles.h"

namespace {

std::string gPath;
std::vector<uint8_t> gSoundFile;

void FakeScreen(WIBRect* bounds) { *bounds = WIBRect{0, 0, 1024, 1280}; }

void WriteAll(const std::vector<uint8_t>& bytes) {
  std::ofstream(gPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Load() { qeltest::LoadPlayerData(); }
void Unload() { qeltest::UnloadPlayerData(); }

// A sound file: the defaults, a player, a won-seed list, and a saved
// Klondike deal with a short history.
void MakeSoundFile() {
  Load();
  SetWonSeedList(12, new uint32_t[4]{3, 0x1A, 0x2B, 0x3C});
  gSavedGame.Clear();
  std::snprintf(gSavedGame.title, sizeof gSavedGame.title, "Klondike");
  gSavedGame.gameType = kKlondikeGameType;
  gSavedGame.seed = 12345;
  int card = 0;
  // Stock 24 face down, then the seven columns.
  for (int j = 0; j < 24; ++j, ++card) gSavedGame.piles[0].cards[j] = CardByte(int16_t(card % 13 + 1), int16_t(card / 13 + 1), 0);
  gSavedGame.piles[0].count = 24;
  for (int column = 0; column < 7; ++column) {
    SavedPile& pile = gSavedGame.piles[2 + column];
    for (int j = 0; j <= column; ++j, ++card)
      pile.cards[j] = CardByte(int16_t(card % 13 + 1), int16_t(card / 13 + 1), j == column ? 1 : 0);
    pile.count = uint16_t(column + 1);
  }
  gSavedGame.WriteFile();
  gUndoManager.SaveUndo();
  SavePrefs();
  Unload();
  std::ifstream in(gPath, std::ios::binary);
  gSoundFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char home[] = "/tmp/qel-fuzz-XXXXXX";
  if (!mkdtemp(home)) abort();
  setenv("HOME", home, 1);
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  gPrefsScreenBounds = FakeScreen;
  WIBFileSpec folder;
  mkdir(folder.path, 0700);
  gPath = qeltest::PrefsFilePath();
  MakeSoundFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file;
  if ((data[0] & 1) == 0) {
    file.assign(data + 1, data + size);
  } else {
    file = gSoundFile;
    size_t at = 1;
    if ((data[0] & 2) && at + 4 <= size) {
      const uint32_t cut = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 |
                           uint32_t(data[at + 2]) << 8 | data[at + 3];
      file.resize(cut % (file.size() + 1));
      at += 4;
    }
    while (at + 5 <= size && !file.empty()) {
      const uint32_t offset = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 |
                              uint32_t(data[at + 2]) << 8 | data[at + 3];
      const size_t length = data[at + 4] % 16 + 1;
      at += 5;
      for (size_t i = 0; i < length && at < size; ++i, ++at) file[(offset + i) % file.size()] = data[at];
    }
  }
  WriteAll(file);
  Load();
  SavePrefs();
  Unload();
  return 0;
}
