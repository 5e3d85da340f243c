// The stored history: 'undh' and 'undm' byte for byte, a save and load
// round trip, the automatic-play setting of the deal kept in record 0 and
// used by the replay after a reload, and damaged histories loading empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/UndoCodec.h"
#include "engine/UndoServices.h"
#include "support/HeadlessGame.h"
#include "support/TestPlayer.h"
#include "support/TestHome.h"

namespace {

const int32_t kUndh = FourCharCode("undh");
const int32_t kUndm = FourCharCode("undm");
using Bytes = std::vector<uint8_t>;

class UndoStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = qeltest::MakeTempDir("undo");
    ASSERT_EQ(gPrefsFile.Open((folder_ + "/prefs").c_str(), kKeyFileWritable, 0, 0), 0);
    qeltest::UseBlankPlayer();
  }
  void TearDown() override {
    gPrefsFile.Close();
    qeltest::DropPlayer();
    gUndoManager.Reset();
    qeltest::RemoveTree(folder_);
  }

  static Bytes Stored(int32_t type) {
    int32_t size = 0;
    if (gPrefsFile.GetSize(type, GetPlayerUndoID(), &size) != 0) return {};
    Bytes bytes(size_t(size), 0);
    gPrefsFile.Read(type, GetPlayerUndoID(), bytes.data());
    return bytes;
  }
  static void Store(int32_t type, const Bytes& bytes) {
    ASSERT_EQ(gPrefsFile.Write(type, GetPlayerUndoID(), int32_t(bytes.size()), bytes.data()), 0);
  }

  std::string folder_;
};

// Five records: a move, a turn-up, a recycle, a stock turn and its second
// card.
void AddFiveRecords() {
  gUndoManager.AddMove(2, 7, 14, 1, 0);
  gUndoManager.AddForceMove(2, 6, 2, 6, 1);
  gUndoManager.AddMove(-9, 0, 1, 0, 0);
  gUndoManager.AddMove(1, 24, 9, 1, 1);
  gUndoManager.AddForceMove(1, 23, 9, 2, 1);
}

TEST_F(UndoStorage, HeaderAndMovesAreWrittenBigEndianFieldByField) {
  gUndoManager.Reset();
  AddFiveRecords();
  gUndoManager.SetAutoPlayAtDeal(0);
  gMoveMade = 1;
  gUndoManager.SaveUndo();
  ASSERT_NE(GetPlayerUndoID(), -1);

  EXPECT_EQ(Stored(kUndh), (Bytes{0, 0, 0, 1, 0, 5, 0, 5, 0x03, 0xFF}));
  Bytes moves = Stored(kUndm);
  ASSERT_EQ(moves.size(), 120u);
  // Record 0 carries the deal's automatic-play setting (off), tagged 'auto'.
  EXPECT_EQ(Bytes(moves.begin(), moves.begin() + 20),
            (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 'a', 'u', 't', 'o', 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(moves.begin() + 20, moves.begin() + 40),
            (Bytes{0, 2, 0, 14, 0, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(moves.begin() + 40, moves.begin() + 60),
            (Bytes{0, 2, 0, 2, 0, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(Bytes(moves.begin() + 60, moves.begin() + 80),
            (Bytes{0xFF, 0xF7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UndoStorage, AnEmptyHistoryStoresTenAndTwentyBytes) {
  gUndoManager.Reset();
  gUndoManager.SaveUndo();
  EXPECT_EQ(Stored(kUndh).size(), 10u);
  EXPECT_EQ(Stored(kUndm).size(), 20u);
}

TEST_F(UndoStorage, LoadRestoresWhatWasSaved) {
  gUndoManager.Reset();
  AddFiveRecords();
  gUndoManager.SetAutoPlayAtDeal(0);
  gMoveMade = 1;
  gUndoManager.SaveUndo();

  gUndoManager.Reset();
  ASSERT_EQ(gMoveMade, 0);
  gUndoManager.Load();
  EXPECT_EQ(gUndoManager.GetCount(), 5);
  EXPECT_EQ(gUndoManager.GetPosition(), 5);
  EXPECT_EQ(gUndoManager.GetCapacity(), 1023);
  EXPECT_EQ(gUndoManager.GetAutoPlayAtDeal(), 0);
  EXPECT_EQ(gMoveMade, 1);
  EXPECT_EQ(gCanUndo, 1u);
  EXPECT_EQ(gCanRedo, 0u);
  const UndoRecord* recycle = gUndoManager.GetRecord(3);
  EXPECT_EQ(recycle->fromPile, -9);
  EXPECT_EQ(recycle->toPile, 1);
  const UndoRecord* second = gUndoManager.GetRecord(5);
  EXPECT_EQ(second->fromIndex, 23);
  EXPECT_EQ(second->flip, 1u);
  EXPECT_EQ(second->forced, 1u);
}

TEST_F(UndoStorage, PlayerWithoutIdLoadsEmptyAndSavingGivesOne) {
  gUndoManager.Reset();
  gUndoManager.AddMove(2, 1, 3, 1, 0);
  gUndoManager.Load();
  EXPECT_EQ(gUndoManager.GetCount(), 0);
  EXPECT_EQ(GetPlayerUndoID(), -1);

  gUndoManager.SaveUndo();
  const int16_t id = GetPlayerUndoID();
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 32766);
  EXPECT_EQ(gPrefsFile.Exists(kUndh, id), 0);
  EXPECT_EQ(gPrefsFile.Exists(kUndm, id), 0);
}

TEST_F(UndoStorage, SmallStoredCapacityIsRaisedToHoldTheMoves) {
  gUndoManager.Reset();
  AddFiveRecords();
  gUndoManager.SaveUndo();
  Bytes header = Stored(kUndh);
  header[8] = 0;
  header[9] = 3;  // capacity 3 for five records
  Store(kUndh, header);

  gUndoManager.Load();
  EXPECT_EQ(gUndoManager.GetCount(), 5);
  EXPECT_EQ(gUndoManager.GetCapacity(), 6);
  gUndoManager.AddMove(4, 1, 5, 1, 0);
  gUndoManager.AddMove(4, 2, 5, 2, 0);
  EXPECT_EQ(gUndoManager.GetCount(), 7);
  EXPECT_EQ(gUndoManager.GetRecord(1)->toPile, 14);
  EXPECT_EQ(gUndoManager.GetRecord(7)->fromIndex, 2);
}

// The longest history the game lets grow -- record 0 and 32767 moves --
// is stored, loads whole at the most capacity there is, undoes, and takes
// a move again in the place the undo made.
TEST_F(UndoStorage, AHistoryAsLongAsTheGameLetsItGrowLoadsAndUndoes) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 5, false);
  // The first column's top card goes to a free cell, then back and forth;
  // the last move leaves it on the cell.
  const int16_t column = 2, cell = 10;
  const int16_t top = gGame->GetPile(column)->GetNumCards();
  qeltest::MakeMove({column, top, cell});
  ASSERT_EQ(gUndoManager.GetCount(), 1);
  while (gUndoManager.GetCount() < UndoCodec::kMaxCapacity) {
    gUndoManager.AddMove(cell, 1, column, top, 0);
    gUndoManager.AddMove(column, top, cell, 1, 0);
  }
  ASSERT_EQ(gUndoManager.GetCount(), UndoCodec::kMaxCapacity);
  gUndoManager.SaveUndo();
  EXPECT_EQ(Stored(kUndm).size(), size_t(UndoCodec::kMaxStoredRecords) * UndoCodec::kRecordSize);

  gUndoManager.Reset();
  gUndoManager.Load();
  ASSERT_EQ(gUndoManager.GetCount(), UndoCodec::kMaxCapacity);
  EXPECT_EQ(gUndoManager.GetCapacity(), UndoCodec::kMaxCapacity);
  EXPECT_EQ(gUndoManager.GetRecord(UndoCodec::kMaxCapacity)->toPile, cell);
  gUndoManager.Undo();
  EXPECT_EQ(gUndoManager.GetPosition(), UndoCodec::kMaxCapacity - 1);
  EXPECT_EQ(gGame->GetPile(cell)->GetNumCards(), 0);
  EXPECT_EQ(gGame->GetPile(column)->GetNumCards(), top);
  qeltest::MakeMove({column, top, cell});
  EXPECT_EQ(gUndoManager.GetCount(), UndoCodec::kMaxCapacity);
  EXPECT_EQ(gUndoManager.GetPosition(), UndoCodec::kMaxCapacity);
  EXPECT_EQ(gUndoManager.GetRecord(UndoCodec::kMaxCapacity)->toPile, cell);
  EXPECT_EQ(gGame->GetPile(cell)->GetNumCards(), 1);
}

// The player's count of undos in the deal: one per record taken back, one
// less per record redone, and the undone records again when a replay starts.
TEST_F(UndoStorage, UndosOfTheDealAreCountedWithThePlayer) {
  qeltest::HeadlessGame game;
  game.Deal(kFreeCellGameType, 5, false);
  qeltest::UseBlankPlayer();
  std::mt19937 random(5);
  for (int i = 0; i < 3; i++) ASSERT_TRUE(qeltest::MakeRandomMove(&random));
  ASSERT_EQ(gUndoManager.GetCount(), 3);
  gUndoManager.Undo();
  gUndoManager.Undo();
  EXPECT_EQ(GetPlayerDealUndos(), 2u);
  gUndoManager.Redo();
  EXPECT_EQ(GetPlayerDealUndos(), 1u);
  NewGame(0, 1);  // the replay makes the two applied records redoable
  EXPECT_EQ(GetPlayerDealUndos(), 3u);
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
  EXPECT_EQ(gCanRedo, 1u);
}

struct DamageCase {
  const char* name;
  // Changes the stored header and moves of the five-record history; a
  // record emptied to no bytes at all is not stored.
  void (*damage)(Bytes* header, Bytes* moves);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedHistory : public UndoStorage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedHistory, LoadsAsAnEmptyHistory) {
  gUndoManager.Reset();
  AddFiveRecords();
  gMoveMade = 1;
  gUndoManager.SaveUndo();
  Bytes header = Stored(kUndh);
  Bytes moves = Stored(kUndm);
  GetParam().damage(&header, &moves);
  gPrefsFile.Delete(kUndh, GetPlayerUndoID());
  gPrefsFile.Delete(kUndm, GetPlayerUndoID());
  if (!header.empty()) Store(kUndh, header);
  if (!moves.empty()) Store(kUndm, moves);

  gUndoManager.Load();
  EXPECT_EQ(gUndoManager.GetCount(), 0);
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
  EXPECT_EQ(gCanUndo, 0u);
  EXPECT_EQ(gCanRedo, 0u);
  EXPECT_EQ(gMoveMade, 0);
  gUndoManager.Undo();
  gUndoManager.Redo();
  EXPECT_EQ(gUndoManager.GetPosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedHistory,
    ::testing::Values(
        DamageCase{"NoHeader", [](Bytes* h, Bytes*) { h->clear(); }},
        DamageCase{"ShortHeader", [](Bytes* h, Bytes*) { h->resize(8); }},
        DamageCase{"LongHeader", [](Bytes* h, Bytes*) { h->resize(12, 0); }},
        DamageCase{"NoMoves", [](Bytes*, Bytes* m) { m->clear(); }},
        DamageCase{"MovesShorterThanCount", [](Bytes*, Bytes* m) { m->resize(100); }},
        DamageCase{"MovesOneRecordLongerThanCount",
                   [](Bytes*, Bytes* m) { m->insert(m->end(), m->end() - 20, m->end()); }},
        DamageCase{"NegativeCount", [](Bytes* h, Bytes*) { (*h)[4] = 0xFF, (*h)[5] = 0xFF; }},
        DamageCase{"CountPastMoves", [](Bytes* h, Bytes*) { (*h)[5] = 0x7F; }},
        DamageCase{"PositionPastCount", [](Bytes* h, Bytes*) { (*h)[7] = 6; }},
        DamageCase{"NegativePosition", [](Bytes* h, Bytes*) { (*h)[6] = 0x80; }},
        DamageCase{"RecordNamesPileZero", [](Bytes*, Bytes* m) { (*m)[2 * 20 + 1] = 0; }},
        DamageCase{"RecordNamesPile300", [](Bytes*, Bytes* m) { (*m)[3 * 20 + 2] = 1; }},
        DamageCase{"RecordIndexNegative", [](Bytes*, Bytes* m) { (*m)[1 * 20 + 4] = 0xFF; }},
        DamageCase{"LastRecordNamesPileZero", [](Bytes*, Bytes* m) { (*m)[5 * 20 + 1] = 0; }},
        DamageCase{"RecordToIndexPastAnyPile", [](Bytes*, Bytes* m) { (*m)[4 * 20 + 6] = 0x7F; }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The replay after a restart: the deal is dealt again as it was first dealt
// (with or without automatic play) and the recorded moves are redone onto
// it, whatever the option says now.
struct ReplayCase {
  const char* name;
  bool autoPlayAtDeal;
  bool autoPlayAtReplay;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayAfterReload : public UndoStorage, public ::testing::WithParamInterface<ReplayCase> {
 protected:
  // A Klondike seed whose deal shows an ace, so that automatic play at the
  // deal changes the table.
  static uint32_t SeedShowingAnAce(qeltest::HeadlessGame* game) {
    for (uint32_t seed = 1;; seed++) {
      game->Deal(kKlondikeGameType, seed, false);
      for (int16_t p = 2; p <= 8; p++) {
        CPile* pile = gGame->GetPile(p);
        int16_t rank, suit;
        pile->GetCard(pile->GetNumCards(), &rank, &suit);
        if (rank == 1) return seed;
      }
    }
  }

  static void PlayAndSave(qeltest::HeadlessGame* game, uint32_t seed, bool autoPlay,
                          std::string* table) {
    game->Deal(kKlondikeGameType, seed, autoPlay);
    std::mt19937 random(seed);
    for (int i = 0; i < 20; i++) ASSERT_TRUE(qeltest::MakeRandomMove(&random));
    *table = qeltest::TableText();
    gUndoManager.SaveUndo();
  }

  static std::string ReplayAndRedoAll(bool autoPlayNow) {
    gAutoPlayOption = autoPlayNow ? 1 : 0;
    NewGame(0, 1);
    for (int guard = 0; gCanRedo && guard < 1000; guard++) gUndoManager.Redo();
    return qeltest::TableText();
  }
};

TEST_P(ReplayAfterReload, RedoesTheRecordedMovesOntoTheSameTable) {
  const ReplayCase& c = GetParam();
  qeltest::HeadlessGame game;
  const uint32_t seed = SeedShowingAnAce(&game);
  std::string played;
  PlayAndSave(&game, seed, c.autoPlayAtDeal, &played);

  gUndoManager.Reset();  // the program ends and starts again
  gUndoManager.Load();
  ASSERT_EQ(gUndoManager.GetAutoPlayAtDeal(), c.autoPlayAtDeal ? 1 : 0);
  EXPECT_EQ(ReplayAndRedoAll(c.autoPlayAtReplay), played);
  EXPECT_EQ(gAutoPlayOption, c.autoPlayAtReplay ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayAfterReload,
                         ::testing::Values(ReplayCase{"DealtOffReplayedOff", false, false},
                                           ReplayCase{"DealtOffReplayedOn", false, true},
                                           ReplayCase{"DealtOnReplayedOff", true, false},
                                           ReplayCase{"DealtOnReplayedOn", true, true}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                           return info.param.name;
                         });

TEST_F(ReplayAfterReload, AHistoryWithoutTheSettingReplaysAsDealtWithAutomaticPlay) {
  qeltest::HeadlessGame game;
  const uint32_t seed = SeedShowingAnAce(&game);
  std::string played;
  PlayAndSave(&game, seed, false, &played);
  // An older history: record 0 carries nothing.
  Bytes moves = Stored(kUndm);
  std::fill(moves.begin(), moves.begin() + 20, 0);
  Store(kUndm, moves);

  gUndoManager.Reset();
  gUndoManager.Load();
  EXPECT_EQ(gUndoManager.GetAutoPlayAtDeal(), 1);
  // The ace goes home before the moves are redone, so the table differs.
  EXPECT_NE(ReplayAndRedoAll(false), played);
}

}  // namespace
