// The player: a first start's "Sample Player", the options as stored, the
// deal and its history kept across a restart card for card, the play time
// counted once, and stored deals or players that cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CTimer.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/SystemServices.h"
#include "framework/WIBDate.h"
#include "framework/WIBFileSpec.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/PrefsFile.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"

namespace {

// Record types under which gPrefsFile keeps a player, a saved deal and the two halves of an undo
// history; every Read, Write and Exists call below pairs one of them with a record id.
const int32_t kPlyr = FourCharCode("plyr");
const int32_t kSave = FourCharCode("save");
const int32_t kUndh = FourCharCode("undh");
const int32_t kUndm = FourCharCode("undm");
// Stands in for GetScreenBounds while prefs load, so the stored window places do not depend on the
// real display; the destructor puts GetScreenBounds back.
void FakeScreen(WIBRect* bounds) { *bounds = WIBRect{0, 0, 1024, 1280}; }

// Wall-clock seconds, used to set a game's clockStart a known number of seconds into the past.
uint32_t Now() {
  WIBDate date;
  date.SetNow();
  return date.seconds;
}

class Players : public ::testing::Test {
 protected:
  // Each test starts with the prefs folder present (mkdir's result is ignored, so an existing
  // folder is fine), no current player and a player count of zero, and only then loads prefs.
  Players() : game_(4) {
    gPrefsScreenBounds = FakeScreen;
    WIBFileSpec folder;
    mkdir(folder.path, 0700);
    gCurrentPlayer = nullptr;
    gNumPlayers = 0;
    LoadPrefs();
  }
  // Undone in a set order: the prefs file is closed before its data is deleted, and the saved
  // deal, timer and won-seed lists are reset so nothing carries into the next test.
  ~Players() override {
    ClosePrefsFile();
    delete gPrefsData;
    gPrefsData = nullptr;
    FreeWonSeedLists();
    gPrefsScreenBounds = GetScreenBounds;
    gSavedGame.Clear();
    gGameTimer.Stop();
  }

  // A restart: the game and the player are dropped, the file read again
  // and the saved deal resumed as the start-up does.
  void Restart() {
    // Saving first writes the player, deal and history before the game is deleted; without it the
    // reload would find the state of the last save.
    SavePrefs();
    delete gGame;
    gGame = nullptr;
    qeltest::UnloadPlayerData();
    qeltest::LoadPlayerData();
  }
  // With no stored deal the start-up deals a fresh Klondike game (NewGame(0, 0)); otherwise it
  // takes the stored deal's game type and resumes it (NewGame(1, 0)).
  void Resume() {
    if (std::strcmp(SavedDealTitle(), kNoSavedGameTitle) == 0) {
      gGameType = kKlondikeGameType;
      NewGame(0, 0);
    } else {
      gGameType = SavedDealGameType();
      NewGame(1, 0);
    }
  }
  // Reads a player's stored record back and decodes it, so a test can see what was written rather
  // than what is in memory; the read uses EXPECT, so a failed read lets the test go on.
  PlayerRecord Stored(int16_t id) {
    static uint8_t bytes[kPlayerRecordSize];
    PlayerRecord rec;
    EXPECT_EQ(gPrefsFile.Read(kPlyr, id, bytes), 0);
    PlayerCodec::Decode(bytes, &rec);
    return rec;
  }

  qeltest::HeadlessGame game_;
};

// The game and players are dropped so that SetUpPlayers sees a first start. Exists answering 0
// means the record is present.
TEST_F(Players, AFirstStartMakesTheSamplePlayerAndStoresItAtOnce) {
  delete gGame;
  gGame = nullptr;
  gCurrentPlayer = nullptr;
  gNumPlayers = 0;
  SetUpPlayers();
  ASSERT_EQ(gCurrentPlayer, &gPlayerTable[0]);
  EXPECT_EQ(gNumPlayers, 1);
  EXPECT_STREQ(gCurrentPlayer->name, "Sample Player");
  EXPECT_STREQ(gCurrentPlayer->comparisonName, "Comparison Player");
  EXPECT_STREQ(gCurrentPlayer->backgroundName, "Random Any Type");
  EXPECT_EQ(gCurrentPlayer->musicVolume, 180);
  EXPECT_EQ(gCurrentPlayer->songOrder[99], -1);
  EXPECT_EQ(gInvertShiftHilite, 1);
  EXPECT_EQ(gHandCursorOption, 0);
  EXPECT_EQ(gSpecialDeck, 0);
  // Stored with an id and a history; no deal yet, so no 'save' record.
  ASSERT_NE(gCurrentPlayer->id, -1);
  EXPECT_EQ(gPrefsFile.Exists(kPlyr, gCurrentPlayer->id), 0);
  ASSERT_NE(gCurrentPlayer->undoID, -1);
  EXPECT_EQ(gPrefsFile.Exists(FourCharCode("undh"), gCurrentPlayer->undoID), 0);
  EXPECT_EQ(gCurrentPlayer->saveID, -1);
  int32_t saves = 0;
  gPrefsFile.CountIDs(kSave, &saves);
  EXPECT_EQ(saves, 0);
  EXPECT_STREQ(SavedDealTitle(), "No Game");
}

// optSound 2 is not 1, so sound reads as off and is stored as 0. The name "Quibbet" turns the
// special deck on; "quibbet" turns it off again, so the name is matched with its case.
TEST_F(Players, OptionsReadOnExactlyWhenOneAndAreWrittenBackAsOneOrZero) {
  SetUpPlayers();
  gCurrentPlayer->optSound = 2;
  gCurrentPlayer->optAnimation = 1;
  std::strcpy(gCurrentPlayer->name, "Quibbet");
  ApplyPlayerSettings(gCurrentPlayer);
  EXPECT_EQ(gSoundOn, 0);
  EXPECT_EQ(gAnimationOption, 1);
  EXPECT_EQ(gSpecialDeck, 1);
  SaveCurrentPlayer(gCurrentPlayer);
  EXPECT_EQ(Stored(gCurrentPlayer->id).optSound, 0);

  std::strcpy(gCurrentPlayer->name, "quibbet");
  ApplyPlayerSettings(gCurrentPlayer);
  EXPECT_EQ(gSpecialDeck, 0);
}

// Done for FreeCell and for Klondike. Deal 77 and a generator seeded with 3 give the same six
// moves on every run; the table text is kept before the moves and after each one.
TEST_F(Players, ADealWithMovesSurvivesARestartWithItsWholeHistory) {
  SetUpPlayers();
  for (uint16_t type : {uint16_t(kFreeCellGameType), uint16_t(kKlondikeGameType)}) {
    SCOPED_TRACE(type);
    game_.Deal(int16_t(type), 77, false);
    std::mt19937 random(3);
    std::vector<std::string> tables{qeltest::TableText()};
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(qeltest::MakeRandomMove(&random));
      tables.push_back(qeltest::TableText());
    }
    const uint32_t seed = gGame->seed;
    // Compared after the restart to show the history came back with the same number of entries.
    const int16_t moves = gUndoManager.GetCount();
    Restart();
    EXPECT_EQ(gGameType, type);
    Resume();
    EXPECT_EQ(qeltest::TableText(), tables.back());
    EXPECT_EQ(gGame->seed, seed);
    EXPECT_EQ(gUndoManager.GetCount(), moves);
    // Every move is still undoable, one by one in reverse.
    for (size_t i = tables.size() - 1; i > 0 && gUndoManager.GetPosition() > 0; --i) {
      // For example, with seven tables, undoing from index 6 must show tables[5], and so on down
      // to tables[0]; the loop also stops if the undo position reaches 0 first.
      gUndoManager.Undo();
      EXPECT_EQ(qeltest::TableText(), tables[i - 1]) << "undo " << i;
    }
  }
}

TEST_F(Players, ASavedDealThatIsNotOneDeckIsDealtAfresh) {
  SetUpPlayers();
  game_.Deal(kFreeCellGameType, 5, false);
  SaveCurrentPlayer(gCurrentPlayer);
  const int16_t saveID = gCurrentPlayer->saveID;
  ASSERT_NE(saveID, -1);
  // A played count of 41 is stored so each damaged read can show that rejecting a deal does not
  // change it.
  const uint32_t played = gCurrentPlayer->stats.played[3] = 41;
  SaveCurrentPlayer(gCurrentPlayer);
  std::vector<uint8_t> good(kSavedGameRecordSize);
  ASSERT_EQ(gPrefsFile.Read(kSave, saveID, good.data()), 0);

  struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>*);
  };
  // Offset of a card byte inside the second pile block of the encoded deal. The offset is a static
  // variable because the damage lambdas must have no captures to convert to plain function
  // pointers.
  const size_t firstCard = SavedGameCodec::kPilesAt + SavedGameCodec::kPileBlockSize + 2;
  static size_t at;
  at = firstCard;
  const Damage damages[] = {
      {"bit 6 set", [](std::vector<uint8_t>* b) { (*b)[at] = 78; }},
      {"rank 0", [](std::vector<uint8_t>* b) { (*b)[at] = 0x80; }},
      {"a card twice", [](std::vector<uint8_t>* b) { (*b)[at] = (*b)[at + 1]; }},
      {"a card missing", [](std::vector<uint8_t>* b) { (*b)[at - 1] -= 1; }},
      {"a short record", [](std::vector<uint8_t>* b) { b->resize(100); }},
  };
  // Each damage starts again from the good bytes, overwrites the stored deal, and reads it back
  // from a cleared object: the deal must be dropped ("No Game").
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> bad = good;
    d.apply(&bad);
    ASSERT_EQ(gPrefsFile.Write(kSave, saveID, int32_t(bad.size()), bad.data()), 0);
    gSavedGame.Clear();
    gSavedGame.ReadFile();
    EXPECT_STREQ(SavedDealTitle(), "No Game");
    EXPECT_EQ(gCurrentPlayer->stats.played[3], played);
  }
}

TEST_F(Players, ASavedPileLargerThanItsPileIsNotLaidOut) {
  SetUpPlayers();
  game_.Deal(kFreeCellGameType, 5, false);
  SaveCurrentPlayer(gCurrentPlayer);
  // Move every card of the first column's block onto a free cell's block,
  // which holds one card: still one deck, but it does not fit.
  SavedPile& column = gSavedGame.piles[1];
  SavedPile& cell = gSavedGame.piles[9];
  // The first column's cards are appended to piles[9]'s cards, which keeps 52 cards in the deal
  // but puts more into piles[9] than it can hold.
  for (int j = 0; j < column.count; ++j) cell.cards[cell.count++] = column.cards[j];
  column.count = 0;
  EXPECT_NE(CheckSavedDeal(gSavedGame), nullptr) << "one deck, but in a pile that cannot hold it";
  // Kept because reading the file back rejects the deal and leaves gSavedGame without it; the copy
  // lets the test resume from the misfit object directly.
  const CSavedGame misfit = gSavedGame;
  gSavedGame.WriteFile();
  gSavedGame.ReadFile();
  EXPECT_STREQ(SavedDealTitle(), "No Game") << "the stored deal is not taken up";
  // Laid out from the object as it is, the deal is dealt afresh.
  gSavedGame = misfit;
  Resume();
  ASSERT_NE(gGame, nullptr);
  int total = 0;
  // Piles are numbered from 1. A full fresh deal holds 52 cards and has no moves to undo.
  for (int16_t p = 1; p <= gGame->GetNumPiles(); ++p) total += gGame->GetPile(p)->GetNumCards();
  EXPECT_EQ(total, 52);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
}

TEST_F(Players, TheOpenStretchOfPlayIsCountedOnce) {
  SetUpPlayers();
  game_.Deal(kKlondikeGameType, 1, false);
  gCurrentPlayer->dealSeconds = 10;
  gGameTimer.Reset();
  // Counting the open stretch: 10 stored seconds plus a clock started 30 seconds ago gives 40, or
  // 41 if a second passes during the save.
  gGame->clockStart = Now() - 30;
  SaveCurrentPlayer(gCurrentPlayer);
  EXPECT_GE(gCurrentPlayer->dealSeconds, 40u);
  EXPECT_LE(gCurrentPlayer->dealSeconds, 41u);
  // Saved again at once: the stretch began anew, nothing more is added.
  const uint32_t after = gCurrentPlayer->dealSeconds;
  SaveCurrentPlayer(gCurrentPlayer);
  EXPECT_LE(gCurrentPlayer->dealSeconds, after + 1);
  // A stopped clock has nothing open to add.
  gGameTimer.Stop();
  const uint32_t stopped = gCurrentPlayer->dealSeconds;
  // The clock start is moved 500 seconds back, yet nothing is added because the timer is stopped.
  gGame->clockStart = Now() - 500;
  SaveCurrentPlayer(gCurrentPlayer);
  EXPECT_EQ(gCurrentPlayer->dealSeconds, stopped);
}

TEST_F(Players, OnlyTheFirstSoundPlayerIsLoadedAndADamagedOneIsRemovedWithItsDealAndHistory) {
  SetUpPlayers();
  game_.Deal(kKlondikeGameType, 7, false);
  SaveCurrentPlayer(gCurrentPlayer);
  PlayerRecord second;
  std::memcpy(&second, gCurrentPlayer, sizeof second);
  std::strcpy(second.name, "Second");
  static uint8_t bytes[kPlayerRecordSize];
  PlayerCodec::Encode(bytes, second);
  const int16_t firstID = gCurrentPlayer->id, saveID = gCurrentPlayer->saveID, undoID = gCurrentPlayer->undoID;
  // Ids are chosen so they cannot clash with the first player's id or with its deal and history
  // ids.
  const int16_t other = firstID == 32000 ? 32001 : 32000;
  ASSERT_EQ(gPrefsFile.Write(kPlyr, other, kPlayerRecordSize, bytes), 0);
  // A damaged record before both, with a deal and a history only it could
  // have named: all three removed, the others stay.
  ASSERT_EQ(gPrefsFile.Write(kPlyr, -5, kPlayerRecordSize - 1, bytes), 0);
  const int16_t orphan = saveID == 900 || undoID == 900 ? 901 : 900;
  for (int32_t type : {kSave, kUndh, kUndm}) {
    // Sizes read here: a whole saved deal, 10 bytes of history header and 20 bytes of moves, each
    // copied under the orphan id.
    std::vector<uint8_t> record(type == kSave ? kSavedGameRecordSize : type == kUndh ? 10 : 20);
    ASSERT_EQ(gPrefsFile.Read(type, type == kSave ? saveID : undoID, record.data()), 0);
    ASSERT_EQ(gPrefsFile.Write(type, orphan, int32_t(record.size()), record.data()), 0);
  }
  Restart();
  EXPECT_EQ(gNumPlayers, 1);
  // Of the two sound players, the one with the lower id is the one loaded.
  EXPECT_STREQ(gCurrentPlayer->name, firstID < other ? "Sample Player" : "Second");
  EXPECT_NE(gPrefsFile.Exists(kPlyr, -5), 0);
  EXPECT_EQ(gPrefsFile.Exists(kPlyr, other), 0);
  EXPECT_EQ(gPrefsFile.Exists(kPlyr, firstID), 0);
  for (int32_t type : {kSave, kUndh, kUndm}) {
    SCOPED_TRACE(type);
    EXPECT_NE(gPrefsFile.Exists(type, orphan), 0);
    EXPECT_EQ(gPrefsFile.Exists(type, type == kSave ? saveID : undoID), 0);
  }
}

TEST_F(Players, AHistoryOfAnotherDealIsNeverReplayedOverTheDeal) {
  SetUpPlayers();
  game_.Deal(kKlondikeGameType, 77, false);
  std::mt19937 random(5);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(qeltest::MakeRandomMove(&random));
  SaveCurrentPlayer(gCurrentPlayer);
  const int16_t undoID = gCurrentPlayer->undoID;
  // A header of 10 bytes and 20 bytes per move plus one more block, read before the next deal
  // replaces them.
  std::vector<uint8_t> header(10), moves(size_t(gUndoManager.GetCount() + 1) * 20);
  ASSERT_EQ(gPrefsFile.Read(kUndh, undoID, header.data()), 0);
  ASSERT_EQ(gPrefsFile.Read(kUndm, undoID, moves.data()), 0);

  // The next deal is saved, then the first deal's moves are put back beside
  // it, and the program starts again.
  game_.Deal(kKlondikeGameType, 78, false);
  const std::string fresh = qeltest::TableText();
  SavePrefs();
  // Written after SavePrefs, so the new deal's stored history is overwritten by the first deal's.
  // The reload is done by hand because Restart() would save again and undo this.
  ASSERT_EQ(gPrefsFile.Write(kUndm, undoID, int32_t(moves.size()), moves.data()), 0);
  ASSERT_EQ(gPrefsFile.Write(kUndh, undoID, 10, header.data()), 0);
  delete gGame;
  gGame = nullptr;
  qeltest::UnloadPlayerData();
  qeltest::LoadPlayerData();
  Resume();
  EXPECT_EQ(qeltest::TableText(), fresh);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
  EXPECT_EQ(gCanRedo, 0u);
}

TEST_F(Players, APlaylistOfMoreRowsThanSongsSurvivesARestart) {
  SetUpPlayers();
  // Five rows over two songs, as the music dialog stores them.
  std::snprintf(gCurrentPlayer->songPaths[0], kSongPathSize, "/music/one.mid");
  std::snprintf(gCurrentPlayer->songPaths[1], kSongPathSize, "/music/two.mid");
  gCurrentPlayer->playlistCount = 2;
  // Row values index the two song paths; five rows over two songs must come back as they were.
  const int16_t rows[] = {1, 0, 1, 1, 0};
  gCurrentPlayer->songCount = 5;
  for (int i = 0; i < 5; ++i) gCurrentPlayer->songOrder[i] = rows[i];
  Restart();
  EXPECT_EQ(gCurrentPlayer->playlistCount, 2);
  ASSERT_EQ(gCurrentPlayer->songCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(gCurrentPlayer->songOrder[i], rows[i]) << "row " << i;
  EXPECT_STREQ(gCurrentPlayer->songPaths[1], "/music/two.mid");
}

TEST_F(Players, TheWonSeedListTakesAtMostThreeHundredSeeds) {
  SetUpPlayers();
  game_.Deal(kFreeCellGameType, 5, false);
  gGameType = kFreeCellGameType;
  // Slot 0 holds the count, so 299 seeds, 1 to 299, fill the remaining slots.
  uint32_t* list = new uint32_t[300]();
  list[0] = 299;
  for (uint32_t i = 1; i <= 299; ++i) list[i] = i;
  SetWonSeedList(kFreeCellGameType, list);
  gGame->seed = 0xABCDEF;
  EXPECT_EQ(IsSeedNew(kFreeCellGameType, 0xABCDEF), 1);
  // Appending a new seed raises the count from 299 to 300.
  gGame->AppendRandSeed();
  EXPECT_EQ(gWinnableDeals[kFreeCellGameType][0], 300u);
  EXPECT_EQ(IsSeedNew(kFreeCellGameType, 0xABCDEF), 0);
  EXPECT_EQ(IsSeedNew(kKlondikeGameType, 0xABCDEF), 1);  // the list of the type asked
  gGame->seed = 0x12345;
  // The list is already at 300, so this seed is not taken: the count stays 300 and the seed still
  // reads as new.
  gGame->AppendRandSeed();
  EXPECT_EQ(gWinnableDeals[kFreeCellGameType][0], 300u);
  EXPECT_EQ(IsSeedNew(kFreeCellGameType, 0x12345), 1);
}

}  // namespace
