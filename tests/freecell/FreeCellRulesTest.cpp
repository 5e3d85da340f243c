// FreeCell's move rule as tables: free cells, foundations, columns, and
// the run-length limit from empty cells and empty columns; then the hint
// kinds.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "support/HeadlessGame.h"

namespace {

using qeltest::SetPileCards;
using qeltest::TestCard;

// Suit codes as SetPileCards takes them; the cases below show spades and clubs share a colour, as
// do diamonds and hearts (6D on 7H and 5C on 6S are refused).
enum : int16_t { S = 1, C = 2, D = 3, H = 4 };
// Free cells are piles 10 to 13, as Occupy's loop runs; only the first, second and last are named.
enum : int16_t { kCell1 = 10, kCell2 = 11, kCell4 = 13 };
// Foundations are piles 14 to 17, one per suit, and they are not in the suit codes' order: the
// cases refuse the ace of diamonds on the hearts home and accept it on pile 15.
enum : int16_t { kSpadesHome = 14, kDiamondsHome = 15, kHeartsHome = 16, kClubsHome = 17 };

// Each test starts from a FreeCell game that has been dealt and then emptied, so it sees only the
// cards its own setup puts down.
class FreeCellRules : public ::testing::Test {
 protected:
  FreeCellRules() {
    // Dealing seed 1 builds the FreeCell game and its piles; ClearTable then empties them for the
    // case's own layout.
    game_.Deal(kFreeCellGameType, 1, false);
    qeltest::ClearTable();
  }
  // Fills the free cells but `emptyCells` and the columns 4..9 but
  // `emptyColumns` (from column 9 down) with kings that take no part.
  static void Occupy(int emptyCells, int emptyColumns) {
    // The cell at offset p - kCell1 gets a king only when that offset reaches emptyCells, so the
    // first emptyCells cells stay empty; with emptyCells = 1, cell 10 is empty and cells 11 to 13
    // are filled.
    for (int16_t p = kCell1; p <= kCell4; p++) {
      if (p - kCell1 >= emptyCells) SetPileCards(p, {{13, H}});
    }
    // Columns are filled from 4 up and left empty from 9 down: with emptyColumns = 2, columns 9
    // and 8 stay empty and 4 to 7 get kings. Columns 2 and 3 are never touched, leaving them for
    // each case's source and destination.
    for (int16_t p = 4; p <= 9; p++) {
      if (9 - p >= emptyColumns) SetPileCards(p, {{13, C}});
    }
  }
  static int32_t Valid(int16_t from, int16_t index, int16_t to) {
    // The flag is cleared first, so a value left by an earlier check cannot pass for this one's.
    gTooManyCards = 0;
    return gGame->ValidMove(from, index, to, gGame->GetPile(to)->GetNumCards());
  }

  // No table buffers: hints are listed, not drawn.
  qeltest::HeadlessGame game_{4, qeltest::HeadlessGame::kNoBuffers};
};

// setup is a plain function pointer, which the captureless lambdas in the table convert to;
// allowed is ValidMove's expected return.
struct RuleCase {
  const char* name;
  void (*setup)();
  int16_t from, index, to;
  int32_t allowed;
};

// Lets googletest print a failing case by its name.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class FreeCellRuleTable : public FreeCellRules, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FreeCellRuleTable, AnswersAsTheRulesSay) {
  const RuleCase& c = GetParam();
  // All four cells empty and columns 4 to 9 full, so only the piles the case sets up can affect
  // the answer.
  Occupy(4, 0);
  c.setup();
  EXPECT_EQ(Valid(c.from, c.index, c.to), c.allowed);
  // None of these refusals is about run length, so the too-many flag must stay clear.
  EXPECT_EQ(gTooManyCards, 0);
}

// The last argument names each test after its case, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, FreeCellRuleTable,
    ::testing::Values(
        // Free cells: any top card into an empty one, from a column or a cell.
        RuleCase{"TopCardIntoEmptyCell", [] { SetPileCards(2, {{9, S}, {4, H}}); }, 2, 2, kCell1, 1},
        RuleCase{"BuriedCardIntoCell", [] { SetPileCards(2, {{9, S}, {4, H}}); }, 2, 1, kCell1, 0},
        RuleCase{"IntoFullCell", [] { SetPileCards(2, {{4, H}}); SetPileCards(kCell1, {{5, S}}); },
                 2, 1, kCell1, 0},
        RuleCase{"CellToEmptyCell", [] { SetPileCards(kCell1, {{5, S}}); }, kCell1, 1, kCell2, 1},
        RuleCase{"FoundationToCell", [] { SetPileCards(kSpadesHome, {{1, S}}); },
                 kSpadesHome, 1, kCell1, 0},
        // Foundations: each ace to its own, then up by suit.
        RuleCase{"AceOfSpadesHome", [] { SetPileCards(2, {{1, S}}); }, 2, 1, kSpadesHome, 1},
        RuleCase{"AceOfDiamondsNotOnSpades", [] { SetPileCards(2, {{1, D}}); }, 2, 1, kSpadesHome, 0},
        RuleCase{"AceOfDiamondsHome", [] { SetPileCards(2, {{1, D}}); }, 2, 1, kDiamondsHome, 1},
        RuleCase{"AceOfDiamondsNotOnHearts", [] { SetPileCards(2, {{1, D}}); }, 2, 1, kHeartsHome, 0},
        RuleCase{"AceOfClubsHome", [] { SetPileCards(2, {{1, C}}); }, 2, 1, kClubsHome, 1},
        RuleCase{"AceOfClubsNotOnSpades", [] { SetPileCards(2, {{1, C}}); }, 2, 1, kSpadesHome, 0},
        RuleCase{"AceFromCellHome", [] { SetPileCards(kCell1, {{1, H}}); }, kCell1, 1, kHeartsHome, 1},
        RuleCase{"TwoOnAce", [] { SetPileCards(2, {{2, S}}); SetPileCards(kSpadesHome, {{1, S}}); },
                 2, 1, kSpadesHome, 1},
        RuleCase{"ThreeOnAce", [] { SetPileCards(2, {{3, S}}); SetPileCards(kSpadesHome, {{1, S}}); },
                 2, 1, kSpadesHome, 0},
        RuleCase{"TwoOfOtherSuitOnAce",
                 [] { SetPileCards(2, {{2, C}}); SetPileCards(kSpadesHome, {{1, S}}); },
                 2, 1, kSpadesHome, 0},
        RuleCase{"TwoNotOnEmptyFoundation", [] { SetPileCards(2, {{2, S}}); }, 2, 1, kSpadesHome, 0},
        RuleCase{"BuriedCardNotHome", [] { SetPileCards(2, {{1, S}, {9, H}}); }, 2, 1, kSpadesHome, 0},
        // Columns: any card into an empty one, else one lower of the other
        // colour; never from a foundation.
        RuleCase{"AnyCardIntoEmptyColumn", [] { SetPileCards(2, {{5, H}}); }, 2, 1, 3, 1},
        RuleCase{"OtherColourOneLower", [] { SetPileCards(2, {{6, S}}); SetPileCards(3, {{7, H}}); },
                 2, 1, 3, 1},
        RuleCase{"SameColourOneLower", [] { SetPileCards(2, {{6, D}}); SetPileCards(3, {{7, H}}); },
                 2, 1, 3, 0},
        RuleCase{"OtherColourTwoLower", [] { SetPileCards(2, {{5, S}}); SetPileCards(3, {{7, H}}); },
                 2, 1, 3, 0},
        RuleCase{"OtherColourOneHigher", [] { SetPileCards(2, {{8, S}}); SetPileCards(3, {{7, H}}); },
                 2, 1, 3, 0},
        RuleCase{"CellToColumn", [] { SetPileCards(kCell1, {{6, C}}); SetPileCards(3, {{7, D}}); },
                 kCell1, 1, 3, 1},
        RuleCase{"FoundationToColumn",
                 [] { SetPileCards(kSpadesHome, {{1, S}, {2, S}}); SetPileCards(3, {{3, H}}); },
                 kSpadesHome, 2, 3, 0},
        RuleCase{"OntoItself", [] { SetPileCards(2, {{7, H}, {6, S}}); }, 2, 2, 2, 0},
        RuleCase{"IntoTheDeck", [] { SetPileCards(2, {{6, S}}); }, 2, 1, 1, 0},
        RuleCase{"RunThatDoesNotFit",
                 [] { SetPileCards(2, {{6, S}, {5, H}}); SetPileCards(3, {{8, D}}); }, 2, 1, 3, 0},
        RuleCase{"RunOutOfOrder",
                 [] { SetPileCards(2, {{6, S}, {4, H}}); SetPileCards(3, {{7, D}}); }, 2, 1, 3, 0},
        RuleCase{"RunSameColours",
                 [] { SetPileCards(2, {{6, S}, {5, C}}); SetPileCards(3, {{7, D}}); }, 2, 1, 3, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The run-length limit: (empty cells + 1) x 2^(empty columns other than the
// destination).
struct RunCase {
  int length;
  int emptyCells;
  int emptyColumns;  // among columns 4..9
  bool intoEmptyColumn;
  int32_t allowed;
  // Expected value of gTooManyCards after the check: 1 exactly where a run fits in every other way
  // but is longer than the limit.
  uint8_t tooMany;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.length << " cards, " << c.emptyCells << " cells, " << c.emptyColumns << " columns"
      << (c.intoEmptyColumn ? ", into an empty column" : "");
}

class FreeCellRunLimit : public FreeCellRules, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FreeCellRunLimit, AllowsRunsUpToTheLimit) {
  const RunCase& c = GetParam();
  // Worked example: 8 cards, 1 cell and 2 columns gives (1 + 1) x 2^2 = 8, so 8 are allowed and 9
  // are refused with the flag set.
  Occupy(c.emptyCells, c.emptyColumns);
  // A run of the given length from the ten of spades down, alternating.
  std::vector<TestCard> run;
  // The run goes 10S, 9H, 8S, and so on, each a colour and a rank below the last; a length of 10
  // reaches the ace.
  for (int i = 0; i < c.length; i++) run.push_back({int16_t(10 - i), i % 2 ? H : S});
  CPile* from = gGame->GetPile(2);
  int16_t rank, suit;
  while (from->GetNumCards() > 0) from->RemoveTopCard(&rank, &suit, 0, 0);
  // A king of diamonds lies under the run, so index 2 is the run's first card and Valid(2, 2, 3)
  // asks about the whole run.
  from->AddCard(13, D, 1, 0);
  for (const TestCard& card : run) from->AddCard(card.rank, card.suit, 1, 0);
  SetPileCards(3, {});
  // The ten of spades fits on the jack of diamonds (other colour, one lower), so only the run's
  // length decides the answer.
  if (!c.intoEmptyColumn) SetPileCards(3, {{11, D}});

  EXPECT_EQ(Valid(2, 2, 3), c.allowed);
  EXPECT_EQ(gTooManyCards, c.tooMany);
}

// Into an empty column, that column does not count: with 1 cell and 1 empty column among 4 to 9,
// the limit is (1 + 1) x 2 = 4, so 4 is allowed and 5 is refused. With no cells and no columns the
// limit is 1, so a run of 2 is refused.
INSTANTIATE_TEST_SUITE_P(Limits, FreeCellRunLimit,
                         ::testing::Values(RunCase{4, 3, 0, false, 1, 0},
                                           RunCase{4, 2, 0, false, 0, 1},
                                           RunCase{3, 2, 0, false, 1, 0},
                                           RunCase{4, 1, 1, false, 1, 0},
                                           RunCase{5, 1, 1, false, 0, 1},
                                           RunCase{8, 1, 2, false, 1, 0},
                                           RunCase{9, 1, 2, false, 0, 1},
                                           RunCase{10, 4, 1, false, 1, 0},
                                           RunCase{2, 0, 0, false, 0, 1},
                                           RunCase{1, 0, 0, true, 1, 0},
                                           RunCase{2, 0, 0, true, 0, 1},
                                           RunCase{2, 1, 0, true, 1, 0},
                                           RunCase{4, 1, 1, true, 1, 0},
                                           RunCase{5, 1, 1, true, 0, 1}));

// 10S, 9H, 7C breaks at the seven. The order refusal leaves the flag clear even though no cells
// are empty and three cards pass the limit of one.
TEST_F(FreeCellRules, ARunOutOfOrderIsRefusedWithoutTheLengthReport) {
  Occupy(0, 0);
  SetPileCards(2, {{13, D}, {10, S}, {9, H}, {7, C}});
  SetPileCards(3, {{11, D}});
  EXPECT_EQ(Valid(2, 2, 3), 0);
  EXPECT_EQ(gTooManyCards, 0);
}

// Hints: every card whose run could move, with kind 10 for a foundation,
// 5 onto a card and 1 into an empty pile.
using Hint = std::tuple<int16_t, int16_t, int16_t>;

std::vector<Hint> ShownHints() {
  // After the clear, the list holds only what the kHilitePlayable setting gives. Setting the
  // number back to 0 afterwards keeps the highlight from carrying into the next test.
  gHiliteList.Clear();
  gHiliteList.SetHiliteNumber(kHilitePlayable);
  std::vector<Hint> hints;
  for (int16_t i = 0; i < gHiliteList.GetCount(); i++) {
    hints.emplace_back(gHiliteList.GetPile(i), gHiliteList.GetCard(i), gHiliteList.GetKind(i));
  }
  gHiliteList.SetHiliteNumber(0);
  return hints;
}

// Each movable card appears once, with the highest kind it can reach. The two of spades could also
// go to the cell, but it is listed as a foundation hint, and the eight of clubs is listed as onto
// a card. The run 9S-8H fits the limit (1 + 1) x 1 = 2 onto 10D, while 8H alone only fits the
// cell. The kings on columns 7 to 9 and in cells 11 to 13 can each go into cell 10.
TEST_F(FreeCellRules, HintsMarkEveryMovableCardWithItsKind) {
  Occupy(1, 0);  // one empty free cell: runs of two may move
  SetPileCards(kSpadesHome, {{1, S}});
  SetPileCards(2, {{13, D}, {2, S}});                   // the two goes home
  SetPileCards(3, {{12, H}, {8, C}});                   // the eight onto the nine
  SetPileCards(4, {{11, C}, {9, D}});                   // the nine only into the cell
  SetPileCards(5, {{13, S}, {10, H}, {9, S}, {8, H}});  // the nine with the eight onto the ten
  SetPileCards(6, {{13, C}, {10, D}});
  EXPECT_EQ(ShownHints(), (std::vector<Hint>{{2, 2, kHintFoundation},
                                             {3, 2, kHintOntoCard},
                                             {4, 2, kHintEmptyPile},
                                             {5, 4, kHintEmptyPile},
                                             {5, 3, kHintOntoCard},
                                             {6, 2, kHintEmptyPile},
                                             {7, 1, kHintEmptyPile},
                                             {8, 1, kHintEmptyPile},
                                             {9, 1, kHintEmptyPile},
                                             {11, 1, kHintEmptyPile},
                                             {12, 1, kHintEmptyPile},
                                             {13, 1, kHintEmptyPile}}));
}

TEST_F(FreeCellRules, HintsOnATableWithoutMovesAreEmpty) {
  // Every cell and column 4 to 9 is full and the foundations are empty, so the kings on columns 2
  // and 3 have nowhere to go.
  Occupy(0, 0);
  SetPileCards(2, {{13, D}});
  SetPileCards(3, {{13, S}});
  EXPECT_TRUE(ShownHints().empty());
}

}  // namespace
