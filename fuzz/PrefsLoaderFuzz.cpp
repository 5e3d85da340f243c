// Fuzzes the loading of the preferences file: the key file, 'pref', the
// won-seed lists, the player, the saved deal and the undo history; then the
// loaded deal is resumed as the start of play resumes it, its loaded
// history is taken back to the deal's start and replayed to its end, and
// what is on the table is saved.  An input is either a whole file (first byte
// even) or patches over a sound file made at start (first byte odd): pairs
// of a 32-bit offset and up to 16 bytes, and optionally a cut.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/StringResources.h"
#include "framework/WIBFileSpec.h"
#include "shell/PlayerRecord.h"
#include "shell/PrefsFile.h"
#include "support/FakeClock.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
#include "support/RecordingViews.h"
#include "support/TestHome.h"
#include "tools/SilentViews.h"

namespace {

std::string gPath;
std::vector<uint8_t> gSoundFile;

void FakeScreen(WIBRect* bounds) { *bounds = WIBRect{0, 0, 1024, 1280}; }

void WriteAll(const std::vector<uint8_t>& bytes) {
  std::ofstream(gPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Load() { qeltest::LoadPlayerData(); }
void Unload() {
  delete gGame;
  gGame = nullptr;
  qeltest::UnloadPlayerData();
}

// The table the game draws into, silent.
SilentOffscreen* gBuffer1 = nullptr;
SilentOffscreen* gBuffer2 = nullptr;
SilentWindow* gWindow = nullptr;

// The saved deal resumed as play starts, then every loaded move taken back
// and made again: a history that does not fit the deal must neither crash
// nor loop.  The bound is the most records a history can hold.
void ResumeAndReplay() {
  if (std::strcmp(SavedDealTitle(), "No Game") == 0) return;
  gAnimationOption = 0;
  gGameType = SavedDealGameType();
  NewGame(1, 0);
  for (int step = 0; step < 32768 && gCanUndo == 1; ++step) gUndoManager.Undo();
  for (int step = 0; step < 32768 && gCanRedo == 1; ++step) gUndoManager.Redo();
}

// A sound file: the defaults, a player, a won-seed list of its own, and a
// Klondike deal with moves made, some of them taken back (to redo).
void MakeSoundFile() {
  Load();
  SetWonSeedList(12, new uint32_t[4]{3, 0x1A, 0x2B, 0x3C});
  gAnimationOption = 0;
  gGameType = kKlondikeGameType;
  NewGame(0, 0);
  gGame->seed = 12345;
  NewGame(0, 1);
  std::mt19937 random(7);
  for (int move = 0; move < 40; ++move) qeltest::MakeRandomMove(&random);
  for (int undo = 0; undo < 6 && gCanUndo == 1; ++undo) gUndoManager.Undo();
  SavePrefs();
  Unload();
  std::ifstream in(gPath, std::ios::binary);
  gSoundFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char home[] = "/tmp/qel-fuzz-XXXXXX";
  if (!mkdtemp(home)) abort();
  setenv("HOME", home, 1);
  std::atexit([] { qeltest::RemoveTree(home); });
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  gPrefsScreenBounds = FakeScreen;
  WIBFileSpec folder;
  mkdir(folder.path, 0700);
  gPath = qeltest::PrefsFilePath();
  static qeltest::FakeClock clock;
  gBuffer1 = new SilentOffscreen;
  gBuffer2 = new SilentOffscreen;
  gWindow = new SilentWindow;
  qeltest::InstallTableViews(gBuffer1, gBuffer2, gWindow);
  ApplyWindowSize(4);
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
  ResumeAndReplay();
  SavePrefs();
  Unload();
  // A damaged input leaves its copy beside the file: one run's copies would
  // fill the folder.
  for (int n = 1; unlink((gPath + ".damaged-" + std::to_string(n)).c_str()) == 0; ++n) {
  }
  return 0;
}
