/*
 * Converts between card text and rank, suit and face numbers, reads piles back as text, and gives
 * the GameTable fixture its setup, teardown and position builders. SetUp zeroes the engine options
 * and flags and installs recording views before a test touches gGame. TearDown deletes whatever
 * gGame holds, so a test may replace the game as often as it likes. MakeEmptyKlondike must run
 * before Put or BuildFoundation, because both write into gGame's piles.
 */
#include "GameTable.h"

#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "framework/StringResources.h"
#include "shell/Players.h"
#include "support/TestPlayer.h"

namespace gametest {

namespace {

// Both tables are indexed by the engine's numbers, rank 1..13 and suit 1..4, so slot 0 is filler;
// the suit order makes 1 spades, 2 clubs, 3 diamonds and 4 hearts.
const char* const kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7",
                              "8", "9", "10", "J", "Q", "K"};
const char kSuits[] = " SCDH";

}  // namespace

CardSpec ParseCard(const std::string& text) {
  // Rank and suit stay 0 unless a table entry matches, which the check below reports. Trace for
  // "-10H": the '-' sets faceUp to 0 and leaves "10H", the rank part "10" matches r = 10, and 'H'
  // matches s = 4.
  CardSpec card{0, 0, 1};
  std::string t = text;
  if (!t.empty() && t[0] == '-') {
    card.faceUp = 0;
    t.erase(0, 1);
  }
  // The rank is everything but the last character, which lets the two-character "10" parse like
  // the others.
  const std::string rank = t.substr(0, t.size() - 1);
  for (int16_t r = 1; r <= 13; r++)
    if (rank == kRanks[r]) card.rank = r;
  for (int16_t s = 1; s <= 4; s++)
    if (t.back() == kSuits[s]) card.suit = s;
  // EXPECT rather than ASSERT, so a bad card fails the test but the card is still returned and the
  // test goes on.
  EXPECT_TRUE(card.rank && card.suit) << "bad card " << text;
  return card;
}

std::string CardText(int16_t rank, int16_t suit, uint8_t faceUp) {
  std::string text = faceUp ? "" : "-";
  // Numbers outside the tables, such as the zeros of an unknown card, become "?" instead of
  // indexing past kRanks or kSuits.
  if (rank < 1 || rank > 13 || suit < 1 || suit > 4) return text + "?";
  return text + kRanks[rank] + kSuits[suit];
}

std::vector<std::string> PileCards(CGame* game, int16_t pile) {
  std::vector<std::string> cards;
  CPile* p = game->GetPile(pile);
  // Pile positions are 1-based, with the bottom card first.
  for (int16_t i = 1; i <= p->GetNumCards(); i++) {
    int16_t rank = 0, suit = 0;
    p->GetCard(i, &rank, &suit);
    cards.push_back(CardText(rank, suit, p->IsCardFaceUp(i)));
  }
  return cards;
}

std::vector<std::vector<std::string>> TableCards(CGame* game) {
  std::vector<std::vector<std::string>> table;
  for (int16_t p = 1; p <= game->GetNumPiles(); p++) table.push_back(PileCards(game, p));
  return table;
}

void GameTable::SetUp() {
  clock = std::make_unique<qeltest::FakeClock>();
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  const qeltest::RecordingViews& views = qeltest::InstallRecordingViews();
  buffer1 = views.buffer1;
  buffer2 = views.buffer2;
  window = views.window;
  UseWindowSize(3);
  gAutoPlayOption = 0;
  gAnimationOption = 0;
  gWinnableOnlyOption = 0;
  gRandomGameTypeOption = 0;
  gInUndoRedo = 0;
  gMoveMade = 0;
  gGameType = kKlondikeGameType;
  gGameWon = 0;
  qeltest::UseBlankPlayer();
}

void GameTable::TearDown() {
  delete gGame;
  gGame = nullptr;
  qeltest::DropPlayer();
  qeltest::RemoveRecordingViews();
  buffer1 = buffer2 = nullptr;
  window = nullptr;
  FreeStringResources();
  clock.reset();
}

// Any earlier game is deleted first. ITheGame runs with gInUndoRedo set, and its dealt cards are
// then removed from every pile. gMoveMade and gLog are cleared afterwards, so a test sees only the
// effects of its own moves.
CKlondike* GameTable::MakeEmptyKlondike() {
  delete gGame;
  CKlondike* klondike = new CKlondike;
  gGame = klondike;
  std::snprintf(klondike->name, sizeof klondike->name, "Klondike");
  gInUndoRedo = 1;
  klondike->ITheGame(0);
  gInUndoRedo = 0;
  for (int16_t p = 1; p <= klondike->GetNumPiles(); p++) klondike->GetPile(p)->SetNumCards(0);
  gMoveMade = 0;
  gLog.clear();
  return klondike;
}

void GameTable::Put(int16_t pile, const std::vector<std::string>& cards) {
  CPile* p = gGame->GetPile(pile);
  // Put replaces the pile's contents; it does not add to them. Cards are added in list order, so
  // the first string ends up at the bottom.
  p->SetNumCards(0);
  for (const std::string& text : cards) {
    const CardSpec card = ParseCard(text);
    p->AddCard(card.rank, card.suit, card.faceUp, 0);
  }
}

void GameTable::BuildFoundation(int16_t suit, int16_t top) {
  // Suit 1 maps to kFirstFoundation and suit 4 to the last foundation. For example,
  // BuildFoundation(4, 3) lays AH 2H 3H face up, and a top of 0 leaves the pile empty.
  CPile* p = gGame->GetPile(static_cast<int16_t>(CKlondike::kFirstFoundation + suit - 1));
  p->SetNumCards(0);
  for (int16_t rank = 1; rank <= top; rank++) p->AddCard(rank, suit, 1, 0);
}

}  // namespace gametest
