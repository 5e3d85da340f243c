// Klondike's layout and deal, the new-game operation, the window title and
// the win check.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "GameTable.h"
#include "engine/CFreeCell.h"
#include "engine/CPile.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "framework/Random.h"
#include "framework/StringResources.h"
#include "shell/Players.h"
#include "support/FakeSeconds.h"

namespace gametest {
namespace {

using Cards = std::vector<std::string>;

class Deal : public GameTable {
 protected:
  WIBPoint TopLeft(int16_t pile) {
    WIBRect r{};
    gGame->GetPile(pile)->GetCardRect(1, &r);
    return WIBPoint{r.top, r.left};
  }
  void ExpectAt(int16_t pile, int16_t top, int16_t left) {
    const WIBPoint p = TopLeft(pile);
    EXPECT_EQ(p.v, top) << "pile " << pile;
    EXPECT_EQ(p.h, left) << "pile " << pile;
  }
};

// ------------------------------------------------------------------ layout

TEST_F(Deal, LayoutAtTheSmallWindowsPutsTheFoundationsInAColumn) {
  UseWindowSize(2);
  MakeEmptyKlondike();
  for (int16_t p = 2; p <= 8; p++) ExpectAt(p, 13, static_cast<int16_t>(147 + (p - 2) * 53));
  ExpectAt(1, 204, 9);
  ExpectAt(9, 204, 79);
  for (int16_t f = 0; f < 4; f++) ExpectAt(static_cast<int16_t>(10 + f), static_cast<int16_t>(34 + f * 73), 540);

  UseWindowSize(1);
  MakeEmptyKlondike();
  EXPECT_EQ(TopLeft(10).h, gWindowWidth - 2 * gCardWidth);
  EXPECT_EQ(TopLeft(13).h, TopLeft(10).h);
  EXPECT_GT(TopLeft(13).v, TopLeft(10).v);
}

TEST_F(Deal, LayoutFromSizeThreePutsTheFoundationsInARow) {
  UseWindowSize(3);
  MakeEmptyKlondike();
  for (int16_t p = 2; p <= 8; p++) ExpectAt(p, 102, static_cast<int16_t>(135 + (p - 2) * 53));
  ExpectAt(1, 264, 9);
  ExpectAt(9, 264, 79);
  for (int16_t f = 0; f < 4; f++) ExpectAt(static_cast<int16_t>(10 + f), 17, static_cast<int16_t>(214 + f * 53));
}

// The longest column a deal can make (6 face-down cards and a king down to
// an ace, the ace arriving by a move) stays inside the window at every size,
// though the layout's area reaches past the bottom from size 5 on.
TEST_F(Deal, TheLongestColumnStaysInsideTheWindowAtEverySize) {
  for (int16_t size = 1; size <= 7; size++) {
    SCOPED_TRACE(size);
    UseWindowSize(size);
    MakeEmptyKlondike();
    Cards column = {"-2C", "-3C", "-4C", "-5C", "-6C", "-7C"};
    const char* const ranks[] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    for (int i = 0; i < 12; i++) column.push_back(std::string(ranks[i]) + (i % 2 ? "H" : "S"));
    Put(8, column);
    gGame->SqueezeAllPiles();
    Put(2, {"AS"});
    WIBRect from{};
    gGame->GetPile(2)->GetCardRect(1, &from);
    WIBPoint velocity = gZeroVelocity;
    gGame->MoveCard(&velocity, &from, 2, 1, 8, 0, kMoveClick);
    ASSERT_EQ(gGame->GetPile(8)->GetNumCards(), 19);
    WIBRect top{};
    gGame->GetPile(8)->GetCardRect(19, &top);
    EXPECT_LE(top.bottom, gWindowHeight);
  }
}

// ------------------------------------------------------------------ the deal

TEST_F(Deal, ADealLaysOutTheTableauAndLeavesTwentyFourInTheStock) {
  NewGame(0, 0);
  ASSERT_NE(dynamic_cast<CKlondike*>(gGame), nullptr);
  std::set<std::string> seen;
  for (int16_t p = 1; p <= 13; p++)
    for (const std::string& card : PileCards(gGame, p)) seen.insert(card[0] == '-' ? card.substr(1) : card);
  EXPECT_EQ(seen.size(), 52u);
  for (int16_t p = 2; p <= 8; p++) {
    const Cards cards = PileCards(gGame, p);
    ASSERT_EQ(cards.size(), static_cast<size_t>(p - 1));
    for (size_t i = 0; i + 1 < cards.size(); i++) EXPECT_EQ(cards[i][0], '-') << "pile " << p;
    EXPECT_NE(cards.back()[0], '-') << "pile " << p;
  }
  EXPECT_EQ(gGame->GetPile(1)->GetNumCards(), 24);
  for (const std::string& card : PileCards(gGame, 1)) EXPECT_EQ(card[0], '-');
  EXPECT_EQ(gGame->GetPile(9)->GetNumCards(), 0);
  EXPECT_EQ(gGame->CountFoundationCards(), 0);
  EXPECT_EQ(gGameInProgress, 1);
}

// The fill order, the shuffle and the deal order together fix the table a
// seed gives; stored seeds of won deals rely on it.
TEST_F(Deal, ASeedAlwaysDealsTheSameTable) {
  CKlondike* game = MakeEmptyKlondike();
  SeedRandom(20240601);
  game->Deal();
  Cards tops;
  for (int16_t p = 2; p <= 8; p++) tops.push_back(PileCards(game, p).back());
  const Cards stockTop = {PileCards(game, 1).back()};
  EXPECT_EQ(tops, (Cards{"KS", "6D", "QH", "QD", "10H", "2H", "AH"}));
  EXPECT_EQ(stockTop, (Cards{"-AD"}));

  const auto first = TableCards(game);
  game = MakeEmptyKlondike();
  SeedRandom(20240601);
  game->Deal();
  EXPECT_EQ(TableCards(game), first);
}

// The whole table of one seed, card by card, worked out by hand from the
// deal: the stock filled spades ace..king, then clubs, diamonds, hearts; card
// i swapped with card i + Random(n - i + 1) for i = 1..51; then rows k = 2..8
// taking the stock's top card onto piles k..8, face up only on pile k.  The
// seed is replayed as a stored seed is, through the new-game operation.
TEST_F(Deal, AStoredSeedDealsThisWholeTable) {
  gGameType = 12;
  NewGame(0, 0);
  gGame->seed = 20240601;
  NewGame(0, 1);
  const std::vector<Cards> tableau = {
      {"KS"},
      {"-3D", "6D"},
      {"-3S", "-7S", "QH"},
      {"-9D", "-8D", "-KC", "QD"},
      {"-5H", "-4H", "-3C", "-10S", "10H"},
      {"-KD", "-7D", "-8H", "-8C", "-2C", "2H"},
      {"-QC", "-JD", "-AS", "-9H", "-10D", "-JH", "AH"},
  };
  for (int16_t p = 2; p <= 8; p++) EXPECT_EQ(PileCards(gGame, p), tableau[p - 2]) << "pile " << p;
  const Cards stock = {"-JC", "-QS", "-6C", "-3H", "-4S", "-10C", "-JS", "-5D",
                       "-9S", "-6H", "-4C", "-2D", "-AC", "-5C", "-8S", "-6S",
                       "-9C", "-5S", "-KH", "-7C", "-4D", "-2S", "-7H", "-AD"};
  EXPECT_EQ(PileCards(gGame, 1), stock);
  for (int16_t p = 9; p <= 13; p++) EXPECT_TRUE(PileCards(gGame, p).empty()) << "pile " << p;
}

TEST_F(Deal, ReplayingTheDealAfterMovesDealsTheSameCards) {
  NewGame(0, 0);
  const uint32_t seed = gGame->seed;
  const auto dealt = TableCards(gGame);
  gGame->ClickStock(0);
  gMoveMade = 1;
  ASSERT_NE(TableCards(gGame), dealt);
  NewGame(0, 1);
  EXPECT_EQ(gGame->seed, seed);
  EXPECT_EQ(TableCards(gGame), dealt);
}

TEST_F(Deal, AutomaticPlayAfterTheDealOnlyWithTheOptionOn) {
  // Seeds until one deals an ace face up on the tableau.
  for (uint32_t seed = 1; seed < 500; seed++) {
    CKlondike* game = MakeEmptyKlondike();
    SeedRandom(seed);
    gAutoPlayOption = 0;
    game->Deal();
    bool aceUp = false;
    for (int16_t p = 2; p <= 8; p++) aceUp |= PileCards(game, p).back()[0] == 'A';
    if (!aceUp) continue;
    EXPECT_EQ(game->CountFoundationCards(), 0);
    game = MakeEmptyKlondike();
    SeedRandom(seed);
    gAutoPlayOption = 1;
    gInUndoRedo = 1;
    game->Deal();
    gInUndoRedo = 0;
    EXPECT_GE(game->CountFoundationCards(), 1);
    for (int16_t p = 2; p <= 8; p++) {
      const Cards cards = PileCards(game, p);
      if (!cards.empty()) {
        EXPECT_NE(cards.back()[0], '-') << "an exposed card is turned up";
      }
    }
    return;
  }
  FAIL() << "no seed dealt an ace face up";
}

// ------------------------------------------------------------------ factory

TEST_F(Deal, TheFactoryBuildsTheGameTheTypeNames) {
  struct Case {
    uint16_t type;
    bool freeCell;
    const char* name;
    uint16_t typeAfter;
  };
  const Case cases[] = {
      {12, false, "Klondike", 12}, {10, true, "FreeCell", 10},
      {0, false, "Klondike", 12},  {22, false, "Klondike", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    gGameType = c.type;
    NewGame(0, 0);
    EXPECT_EQ(dynamic_cast<CFreeCell*>(gGame) != nullptr, c.freeCell);
    EXPECT_STREQ(gGame->name, c.name);
    EXPECT_EQ(gGameType, c.typeAfter);
  }
}

TEST_F(Deal, AGameWithoutANameDealsKlondike) {
  FreeStringResources();
  gGameType = 4;
  NewGame(0, 0);
  EXPECT_STREQ(gGame->name, "Klondike");
  EXPECT_EQ(gGameType, 12);
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
}

// ------------------------------------------------------------------ play time

// The seconds clock stands still at this second, so that play times are
// exact however slowly the test runs.
constexpr uint32_t kNow = 2000000000u;

TEST_F(Deal, TheFirstDealCarriesNoPlayTime) {
  SetPlayerDealSeconds(987654);
  ASSERT_EQ(gGame, nullptr);
  NewGame(0, 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);
}

TEST_F(Deal, ADealWithoutAMoveAddsItsTimeToTheNext) {
  qeltest::FakeSeconds seconds(kNow);
  NewGame(0, 0);
  gGameTimer.Reset();  // the clock runs: its open stretch carries over
  gGame->clockStart = kNow - 100;
  SetPlayerDealSeconds(5);
  NewGame(0, 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 105u);

  // A stopped clock has added its stretch already: it is not counted again.
  gGame->clockStart = kNow;
  gGameTimer.Stop();
  SetPlayerDealSeconds(5);
  gGame->clockStart = kNow - 100;
  NewGame(0, 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 5u);

  gMoveMade = 1;
  gGame->clockStart = kNow - 100;
  NewGame(0, 0);
  EXPECT_EQ(GetPlayerDealSeconds(), 0u);
}

// ------------------------------------------------------------------ title

TEST_F(Deal, TitleOrdinals) {
  const struct {
    uint32_t n;
    int16_t string;
  } cases[] = {{1, 819},  {2, 820},  {3, 821},   {4, 818},   {11, 818},  {12, 818}, {13, 818},
               {21, 819}, {22, 820}, {101, 819}, {111, 818}, {112, 818}, {0, 818}};
  for (const auto& c : cases) EXPECT_EQ(TitleOrdinalString(c.n), c.string) << c.n;
}

TEST_F(Deal, TheTitleNamesTheDealAndTheGame) {
  NewGame(0, 0);
  char title[264];
  BuildWindowTitle(title, 0);
  EXPECT_STREQ(title, "Quillmoor Solitaire CD Sample - 1st deal of Klondike");
  gWinnableOnlyOption = 1;
  BuildWindowTitle(title, 0);
  EXPECT_STREQ(title, "Quillmoor Solitaire CD Sample - 1st winnable deal of Klondike");

  std::strcpy(title, "unchanged");
  gGame->name[0] = '\0';
  BuildWindowTitle(title, 0);
  EXPECT_STREQ(title, "unchanged");
}

// ------------------------------------------------------------------ win check

class WinCheck : public Deal {
 protected:
  // A Klondike table with the given number of cards on the foundations
  // (suit by suit) and the rest in the stock.
  void TableWithHome(int home) {
    MakeEmptyKlondike();
    Cards stock;
    for (int16_t suit = 1; suit <= 4; suit++) {
      const int onFoundation = std::min(13, std::max(0, home - (suit - 1) * 13));
      BuildFoundation(suit, static_cast<int16_t>(onFoundation));
      for (int16_t rank = static_cast<int16_t>(onFoundation + 1); rank <= 13; rank++)
        stock.push_back("-" + CardText(rank, suit, 1));
    }
    Put(1, stock);
    gGameInProgress = 1;
  }
};

TEST_F(WinCheck, FiftyOneCardsHomeIsNotAWin) {
  TableWithHome(51);
  CGame* before = gGame;
  CheckForWin();
  EXPECT_EQ(gGame, before);
  EXPECT_EQ(gGameWon, 0);
  EXPECT_EQ(gGame->lastScore, 51);
}

TEST_F(WinCheck, FiftyTwoCardsHomeWinsAndTheNextDealFollows) {
  TableWithHome(52);
  CheckForWin();
  EXPECT_EQ(gGame->CountFoundationCards(), 0);
  EXPECT_EQ(gGame->GetPile(1)->GetNumCards(), 24);
  EXPECT_EQ(gGameWon, 0) << "the new deal is not won";
}

TEST_F(WinCheck, TheScoringTypeIsNeverWonByItsCount) {
  gGameType = 14;
  TableWithHome(52);
  CGame* before = gGame;
  CheckForWin();
  EXPECT_EQ(gGame, before);
  EXPECT_EQ(gGameWon, 0);
}

TEST_F(WinCheck, AfterHelpTheShownScoreStaysFrozen) {
  TableWithHome(10);
  CheckForWin();
  EXPECT_EQ(gGame->lastScore, 10);
  gGame->helpUsed = 1;
  BuildFoundation(1, 13);
  CheckForWin();
  EXPECT_EQ(gGame->lastScore, 10);
  EXPECT_EQ(GetPlayerFrozenScore(), 10);
}

}  // namespace
}  // namespace gametest
