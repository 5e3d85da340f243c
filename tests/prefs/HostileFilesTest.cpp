// Damaged and hostile preferences files: truncated anywhere, counts and
// sizes at their limits and beyond, unterminated strings, duplicate and
// missing records, a saved deal that is not one deck.  None of them crashes
// the loader, and the records that are sound are kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileCodec.h"
#include "framework/SystemServices.h"
#include "framework/WIBFileSpec.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/PrefsFile.h"
#include "shell/QELWindow.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;
const int32_t kPref = FourCharCode("pref"), kWins = FourCharCode("Wins"), kPlyr = FourCharCode("plyr"),
              kSave = FourCharCode("save"), kUndh = FourCharCode("undh");
void FakeScreen(WIBRect* bounds) { *bounds = WIBRect{0, 0, 1024, 1280}; }

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gPrefsScreenBounds = FakeScreen;
    WIBFileSpec folder;
    mkdir(folder.path, 0700);
    path_ = qeltest::PrefsFilePath();
    // A sound file: a player with statistics, a deal with moves, a won-seed
    // list of its own.
    Load();
    gCurrentPlayer->stats.played[12] = 33;
    SetWonSeedList(5, new uint32_t[3]{2, 0xAAAA, 0xBBBB});
    game_.Deal(kKlondikeGameType, 9, false);
    gUndoManager.Reset();
    SavePrefs();
    playerID_ = gCurrentPlayer->id;
    saveID_ = gCurrentPlayer->saveID;
    undoID_ = gCurrentPlayer->undoID;
    Unload();
    sound_ = ReadAll(path_);
  }
  void TearDown() override {
    Unload();
    gPrefsScreenBounds = GetScreenBounds;
  }
  void Load() { qeltest::LoadPlayerData(); }
  void Unload() { qeltest::UnloadPlayerData(); }
  // Rewrites one record of the sound file.
  void Put(int32_t type, int16_t id, const Bytes& bytes) {
    WriteAll(path_, sound_);
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path_.c_str(), kKeyFileWritable, 0, 0), 0);
    ASSERT_EQ(file.Write(type, id, int32_t(bytes.size()), bytes.data()), 0);
  }
  Bytes Get(int32_t type, int16_t id) {
    WriteAll(path_, sound_);
    WIBKeyFile file;
    int32_t size = 0;
    EXPECT_EQ(file.Open(path_.c_str(), 0, 0, 0), 0);
    EXPECT_EQ(file.GetSize(type, id, &size), 0);
    Bytes bytes(size_t(size > 0 ? size : 0));
    if (size > 0) {
      EXPECT_EQ(file.Read(type, id, bytes.data()), 0);
    }
    return bytes;
  }
  bool PlayerKept() { return gCurrentPlayer && gCurrentPlayer->stats.played[12] == 33; }
  bool ListKept() { return gWinnableDeals[5] && gWinnableDeals[5][0] == 2 && gWinnableDeals[5][2] == 0xBBBB; }

  qeltest::HeadlessGame game_;
  std::string path_;
  Bytes sound_;
  int16_t playerID_ = -1, saveID_ = -1, undoID_ = -1;
};

TEST_F(HostileFiles, TruncatedAnywhereNeverCrashes) {
  for (size_t size = 0; size < sound_.size(); size += size < 300 ? 7 : 1499) {
    SCOPED_TRACE(size);
    WriteAll(path_, Bytes(sound_.begin(), sound_.begin() + long(size)));
    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    ASSERT_NE(gPrefsData, nullptr);
    EXPECT_GE(gWindowSize, 1);
    EXPECT_LE(gWindowSize, 7);
    Unload();
  }
}

TEST_F(HostileFiles, DamagedRecordsAreMendedOrDroppedAndTheSoundOnesKept) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"'Wins' count 2^32-1",
       [&] { Put(kWins, 5, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}); },
       [&] {
         EXPECT_EQ(gWinnableDeals[5][0], 1u);
         EXPECT_TRUE(PlayerKept());
       }},
      {"'Wins' too short for its count",
       [&] { Put(kWins, 5, Bytes{0, 0}); },
       [&] {
         EXPECT_EQ(gWinnableDeals[5][0], 0u);
         EXPECT_TRUE(PlayerKept());
       }},
      {"'pref' counts and codes out of range",
       [&] {
         Bytes pref = Get(kPref, 0);
         KeyFileCodec::PutU16(&pref[2], 0);        // size code
         KeyFileCodec::PutU16(&pref[16], 0xFFFF);  // game type
         KeyFileCodec::PutU16(&pref[40], 0x7FFF);  // players
         KeyFileCodec::PutU16(&pref[44], 0x8000);  // background names
         std::memset(&pref[18], 'n', 22);          // unterminated name
         std::memset(&pref[46], 'b', 51200);
         Put(kPref, 0, pref);
       },
       [&] {
         EXPECT_EQ(gWindowSize, 1);
         EXPECT_EQ(gPrefsData->numBackgrounds, 0);
         EXPECT_EQ(std::strlen(gPrefsData->backgroundNames[199]), 255u);
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'pref' missing",
       [&] {
         Put(kPref, 0, Bytes{1});
         WIBKeyFile file;
         file.Open(path_.c_str(), kKeyFileWritable, 0, 0);
         file.Delete(kPref, 0);
       },
       [&] {
         EXPECT_EQ(gWindowSize, 6);
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'plyr' with every count and string at its worst",
       [&] {
         Bytes plyr = Get(kPlyr, playerID_);
         std::memset(&plyr[PlayerCodec::kNameAt], 'p', 22);
         std::memset(&plyr[PlayerCodec::kSongPathsAt], 's', 25600);
         std::memset(&plyr[PlayerCodec::kMusicCommandAt], 'm', 256);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kPlaylistCountAt], 0x7FFF);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kSongCountAt], 0x8000);
         std::memset(&plyr[PlayerCodec::kSongOrderAt], 0x7F, 200);
         KeyFileCodec::PutU16(&plyr[PlayerCodec::kBackgroundKindAt], 0xFFFF);
         Put(kPlyr, playerID_, plyr);
       },
       [&] {
         EXPECT_TRUE(PlayerKept());
         EXPECT_EQ(gCurrentPlayer->playlistCount, 0);
         EXPECT_EQ(gCurrentPlayer->songOrder[50], -1);
         EXPECT_EQ(std::strlen(gCurrentPlayer->name), 21u);
         EXPECT_EQ(std::strlen(gMusicCommandLine), 255u);
       }},
      {"'plyr' of the wrong size",
       [&] { Put(kPlyr, playerID_, Bytes(100, 7)); },
       [&] {
         EXPECT_STREQ(gCurrentPlayer->name, "Sample Player");
         EXPECT_EQ(gCurrentPlayer->stats.played[12], 0u);
         EXPECT_TRUE(ListKept());
       }},
      {"a second player record",
       [&] { Put(kPlyr, int16_t(playerID_ + 1), Get(kPlyr, playerID_)); },
       [&] {
         EXPECT_EQ(gNumPlayers, 1);
         EXPECT_TRUE(PlayerKept());
       }},
      {"'save' whose cards are not one deck",
       [&] {
         Bytes save = Get(kSave, saveID_);
         save[SavedGameCodec::kPilesAt + 2] = save[SavedGameCodec::kPilesAt + 3];
         Put(kSave, saveID_, save);
       },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_TRUE(PlayerKept());
         EXPECT_TRUE(ListKept());
       }},
      {"'save' pile counts at 0xFFFF",
       [&] {
         Bytes save = Get(kSave, saveID_);
         for (int k = 0; k < 53; ++k)
           KeyFileCodec::PutU16(&save[SavedGameCodec::kPilesAt + size_t(k) * 106], 0xFFFF);
         Put(kSave, saveID_, save);
       },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_TRUE(PlayerKept());
       }},
      {"'save' with a game type past the last",
       [&] {
         Bytes save = Get(kSave, saveID_);
         KeyFileCodec::PutU16(&save[SavedGameCodec::kGameTypeAt], 900);
         Put(kSave, saveID_, save);
       },
       [&] {
         EXPECT_STREQ(SavedDealTitle(), "No Game");
         EXPECT_LT(gGameType, kNumGameTypes);
       }},
      {"'undh' counts beyond its moves",
       [&] { Put(kUndh, undoID_, Bytes{0, 0, 0, 1, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF}); },
       [&] {
         EXPECT_EQ(gUndoManager.GetCount(), 0);
         EXPECT_TRUE(PlayerKept());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    c.check();
    // What was loaded is saved and loads again.
    SavePrefs();
    Unload();
    Load();
    ASSERT_NE(gCurrentPlayer, nullptr);
    Unload();
  }
}

}  // namespace
