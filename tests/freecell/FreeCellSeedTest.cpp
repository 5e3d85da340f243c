// Two seeds dealt card by card.  Stored seeds (won deals, saved games) name
// a deal only as long as the generator, the deck's fill order, the shuffle
// and the order the columns are dealt in stay exactly as they are: any change
// to one of them moves cards here.
//
// The tables below follow from the deal by hand: the deck is filled spades
// ace..king, then clubs, diamonds, hearts; the shuffle swaps card i with card
// i + Random(n - i + 1) for i = 1..51; then the top card goes to columns 2..9
// in turn, six rows, and a seventh row over columns 2..5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "support/HeadlessGame.h"

namespace {

// A column's cards from the bottom up, "10H" style; face-down cards would
// carry a leading '-'.
std::string ColumnText(int16_t pile) {
  static const char* const kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = "?SCDH";
  CPile* column = gGame->GetPile(pile);
  std::string text;
  for (int16_t i = 1; i <= column->GetNumCards(); i++) {
    int16_t rank, suit;
    column->GetCard(i, &rank, &suit);
    if (!text.empty()) text += ' ';
    if (!column->IsCardFaceUp(i)) text += '-';
    text += kRanks[rank >= 1 && rank <= 13 ? rank : 0];
    text += kSuits[suit >= 1 && suit <= 4 ? suit : 0];
  }
  return text;
}

struct SeedCase {
  uint32_t seed;
  const char* columns[8];  // columns 2..9
};

TEST(FreeCellSeeds, EachSeedDealsItsOwnTableCardByCard) {
  const SeedCase cases[] = {
      {42,
       {"3H AS 5S 2H 9C 8S 6C", "4H 5H JD 8D 3S 7D 4S", "3C 9D 10H 7C QD 10C 4C",
        "AC 5C 6H 10D 8C AH KD", "QH 4D JC JS 10S 3D", "KC 6S 9S 2D 2S QS", "AD 7S 8H 9H 7H 5D",
        "KH 2C KS 6D JH QC"}},
      {7,
       {"7C JC KS AD AS JS 7D", "9D 9H 10C QC 4H 6D 4S", "9S 3C 8D 6S 10S 8S AH",
        "3D 3H KD 7H 6C JD 4D", "3S AC 2C 2H 5S 10H", "KC 5H QS 8C 2D 7S", "QH 9C 5D 4C KH 5C",
        "8H 10D QD 6H 2S JH"}},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    qeltest::HeadlessGame game;
    game.Deal(kFreeCellGameType, c.seed, false);
    for (int16_t p = CFreeCell::kFirstColumn; p <= CFreeCell::kLastColumn; p++)
      EXPECT_EQ(ColumnText(p), c.columns[p - CFreeCell::kFirstColumn]) << "column " << p;
    EXPECT_EQ(gGame->GetPile(CFreeCell::kDeck)->GetNumCards(), 0);
  }
}

}  // namespace
