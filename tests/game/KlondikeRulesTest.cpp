// Klondike's move rule and its automatic-play safety test, as tables of
// positions.
#include <gtest/gtest.h>

#include "GameTable.h"
#include "engine/CPile.h"
#include "engine/CSmartAutoPlayRedBlackGame.h"

namespace gametest {
namespace {

// Pile numbers as the engine lays out Klondike: 1 the stock, 2..8 the tableau, 9 the waste, and
// 10..13 the foundations in suit order.
enum : int16_t { kStock = 1, kWaste = 9, kSpades = 10, kDiamonds = 12, kHearts = 13 };

// One ValidMove question: the cards on the source and destination piles, which source card to
// move, and the answer expected.
struct MoveCase {
  const char* what;
  int16_t from;
  std::vector<std::string> fromCards;
  int16_t fromIndex;  // 0: the top card
  int16_t to;
  std::vector<std::string> toCards;
  int32_t expected;
};

class KlondikeRules : public GameTable {};

TEST_F(KlondikeRules, MoveTable) {
  const MoveCase cases[] = {
      // Tableau destinations.
      {"king onto an empty tableau pile", 2, {"KS"}, 0, 3, {}, 1},
      {"queen onto an empty tableau pile", 2, {"QH"}, 0, 3, {}, 0},
      {"red 6 onto black 7", 2, {"6H"}, 0, 3, {"7S"}, 1},
      {"black 6 onto black 7", 2, {"6C"}, 0, 3, {"7S"}, 0},
      {"red 6 onto red 7", 2, {"6D"}, 0, 3, {"7H"}, 0},
      {"red 5 onto black 7", 2, {"5H"}, 0, 3, {"7S"}, 0},
      {"red 8 onto black 7", 2, {"8H"}, 0, 3, {"7S"}, 0},
      {"run 9-8-7 onto a 10 of the other colour", 2, {"-4C", "9S", "8H", "7C"}, 2, 3, {"10H"}, 1},
      {"run 9-8-7 onto a 10 of its colour", 2, {"-4C", "9S", "8H", "7C"}, 2, 3, {"10C"}, 0},
      {"run repeating a colour", 2, {"9S", "8C", "7H"}, 1, 3, {"10H"}, 0},
      {"run repeating a colour higher up", 2, {"9S", "8H", "7D"}, 1, 3, {"10H"}, 0},
      {"run skipping a rank", 2, {"9S", "7H"}, 1, 3, {"10H"}, 0},
      {"king run onto an empty pile", 2, {"-2C", "KS", "QH"}, 2, 3, {}, 1},
      {"face-down card with a card on it", 2, {"-6H", "5S"}, 1, 3, {"7S"}, 0},
      {"face-down top card", 2, {"-6H"}, 0, 3, {"7S"}, 0},
      {"waste top onto the tableau", kWaste, {"5C", "6H"}, 0, 3, {"7S"}, 1},
      {"stock card onto the tableau", kStock, {"6H"}, 0, 3, {"7S"}, 0},
      {"foundation card back to the tableau", kSpades, {"AS"}, 0, 3, {"2H"}, 0},
      // Foundation destinations.
      {"ace onto its empty foundation", 2, {"AH"}, 0, kHearts, {}, 1},
      {"ace onto another suit's foundation", 2, {"AH"}, 0, kDiamonds, {}, 0},
      {"two of hearts onto the ace of hearts", 2, {"2H"}, 0, kHearts, {"AH"}, 1},
      {"two of hearts onto the ace of diamonds", 2, {"2H"}, 0, kDiamonds, {"AD"}, 0},
      {"three onto an ace", 2, {"3H"}, 0, kHearts, {"AH"}, 0},
      {"a card with a card on it", 2, {"AH", "KS"}, 1, kHearts, {}, 0},
      {"waste top to its foundation", kWaste, {"AS"}, 0, kSpades, {}, 1},
      {"stock card to a foundation", kStock, {"AS"}, 0, kSpades, {}, 0},
      {"face-down ace", 2, {"-AS"}, 0, kSpades, {}, 0},
      // Neither.
      {"onto the waste", 2, {"6H"}, 0, kWaste, {"7S"}, 0},
      {"onto the stock", 2, {"6H"}, 0, kStock, {}, 0},
  };
  // Each case starts from a fresh empty table, so no pile carries over from the case before.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKlondike* game = MakeEmptyKlondike();
    Put(c.from, c.fromCards);
    Put(c.to, c.toCards);
    // An index of 0 means the top card. In "-4C 9S 8H 7C", index 2 picks 9S, so the run 9S-8H-7C
    // is asked to move.
    const int16_t fromIndex =
        c.fromIndex ? c.fromIndex : static_cast<int16_t>(c.fromCards.size());
    // The destination index is the destination's current card count, i.e. its top card, or 0 when
    // the pile is empty.
    EXPECT_EQ(game->ValidMove(c.from, fromIndex, c.to, game->GetPile(c.to)->GetNumCards()),
              c.expected);
  }
}

TEST_F(KlondikeRules, RefusesTheSamePileAndAPlaceBelowTheTop) {
  CKlondike* game = MakeEmptyKlondike();
  Put(2, {"KS"});
  Put(3, {"8C", "7S"});
  Put(4, {"6H"});
  // Moving a card onto its own pile must be refused, even though a king could otherwise go
  // anywhere.
  EXPECT_EQ(game->ValidMove(2, 1, 2, 1), 0);
  // The destination index must name the destination's top card. Index 2 is 7S, which takes the red
  // 6; index 1, the 8C under it, is refused.
  EXPECT_EQ(game->ValidMove(4, 1, 3, 2), 1);
  EXPECT_EQ(game->ValidMove(4, 1, 3, 1), 0) << "the destination's top card is 2";
}

// The foundation tops by suit, where 0 means empty, one card placed alone on a pile, and the stock
// contents, which decide the waste rule.
struct SafeCase {
  const char* what;
  int16_t spades, clubs, diamonds, hearts;  // foundation tops
  int16_t pile;
  std::string card;
  std::vector<std::string> stock;
  int32_t expected;
};

TEST_F(KlondikeRules, AutoPlaySafetyTable) {
  // The rule shown is the rank distance from the lowest foundation top. With tops 4, 3, 5, 3 the
  // lowest is 3, so 5C (two above) is safe and 6C (three above) is not. A waste card is safe only
  // once the stock is empty.
  const SafeCase cases[] = {
      {"a two with foundations at 3, 0, 0, 0", 3, 0, 0, 0, 2, "2H", {}, 1},
      {"an ace with every foundation empty", 0, 0, 0, 0, 2, "AD", {}, 1},
      {"a three with every foundation empty", 0, 0, 0, 0, 2, "3S", {}, 0},
      {"a five with foundations at 3, 0, 0, 0", 3, 0, 0, 0, 2, "5S", {}, 0},
      {"two above the lowest", 4, 3, 5, 3, 2, "5C", {}, 1},
      {"three above the lowest", 4, 3, 5, 3, 2, "6C", {}, 0},
      {"the waste while the stock has cards", 0, 0, 0, 0, kWaste, "AS", {"-KD"}, 0},
      {"the waste once the stock is used up", 0, 0, 0, 0, kWaste, "AS", {}, 1},
      {"the waste, stock used up, rank too high", 0, 0, 0, 0, kWaste, "5S", {}, 0},
  };
  for (const SafeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKlondike* game = MakeEmptyKlondike();
    BuildFoundation(1, c.spades);
    BuildFoundation(2, c.clubs);
    BuildFoundation(3, c.diamonds);
    BuildFoundation(4, c.hearts);
    // The card is alone on its pile, so index 1 is its top card.
    Put(c.pile, {c.card});
    // The stock is set in every case, to empty when the list is empty, so only the waste cases
    // depend on it.
    Put(kStock, c.stock);
    EXPECT_EQ(game->SafeToAutoPlay(c.pile, 1), c.expected);
  }
}

// The shared red-black test looks at ranks only and has no waste rule.
TEST_F(KlondikeRules, RedBlackSafetyLooksAtRanksOnly) {
  CKlondike* game = MakeEmptyKlondike();
  BuildFoundation(1, 5);
  BuildFoundation(2, 4);
  BuildFoundation(3, 6);
  BuildFoundation(4, 3);
  Put(kStock, {"-KD"});
  Put(kWaste, {"5D"});
  Put(2, {"6S"});
  // The qualified call skips CKlondike's override and runs the base class test. With tops 5, 4, 6,
  // 3, the 5D on the waste counts as safe even though the stock holds a card, while 6S does not.
  EXPECT_EQ(game->CSmartAutoPlayRedBlackGame::SafeToAutoPlay(kWaste, 1), 1);
  EXPECT_EQ(game->CSmartAutoPlayRedBlackGame::SafeToAutoPlay(2, 1), 0);
}

}  // namespace
}  // namespace gametest
