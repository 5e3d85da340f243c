// Moves, the stock, automatic play and the click search, on Klondike tables
// set up card by card.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameTable.h"
#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "shell/Players.h"

namespace gametest {
namespace {

using Cards = std::vector<std::string>;

enum : int16_t { kStock = 1, kWaste = 9, kSpades = 10, kClubs = 11, kDiamonds = 12, kHearts = 13 };

// Put is made public here, and the helpers are public, so that the lambdas in
// CompositeMovesAreUndoneInOneStep can call them through a Moves pointer.
class Moves : public GameTable {
 public:
  using GameTable::Put;
  // The card's on-screen rectangle, passed to MoveCard and MoveCards as the place the card starts
  // from.
  WIBRect CardRect(int16_t pile, int16_t index) {
    WIBRect r{};
    gGame->GetPile(pile)->GetCardRect(index, &r);
    return r;
  }
  // The move kind tells the engine what caused the move: a click, undo, redo, or a drag sent back.
  // flip is passed straight through.
  void Move(int16_t from, int16_t index, int16_t to, int16_t kind, uint8_t flip = 0) {
    WIBPoint velocity = gZeroVelocity;
    WIBRect rect = CardRect(from, index);
    gGame->MoveCard(&velocity, &rect, from, index, to, flip, kind);
  }
  // Moves the card at index together with every card above it.
  void MoveRun(int16_t from, int16_t index, int16_t to, int16_t kind) {
    WIBPoint velocity = gZeroVelocity;
    WIBRect rect = CardRect(from, index);
    gGame->MoveCards(&velocity, &rect, from, index, to, kind);
  }
  Cards Pile(int16_t p) { return PileCards(gGame, p); }
};

TEST_F(Moves, MovingTheLastFaceUpCardTurnsUpTheCardBeneath) {
  MakeEmptyKlondike();
  Put(2, {"-5D", "-9C", "6H"});
  Put(3, {"7S"});
  // 6H is the top card at index 3. Removing it leaves 9C on top, which is turned up, while 5D
  // stays face down.
  Move(2, 3, 3, kMoveClick);
  EXPECT_EQ(Pile(2), (Cards{"-5D", "9C"}));
  EXPECT_EQ(Pile(3), (Cards{"7S", "6H"}));
  EXPECT_EQ(gMoveMade, 1);
}

TEST_F(Moves, NoCardIsTurnedUpWhileUndoOrRedoRuns) {
  MakeEmptyKlondike();
  Put(2, {"-9C", "6H"});
  Put(3, {"7S"});
  gInUndoRedo = 1;
  // Undo-kind moves made with gInUndoRedo set leave the newly exposed card face down.
  Move(2, 2, 3, kMoveUndo);
  gInUndoRedo = 0;
  EXPECT_EQ(Pile(2), (Cards{"-9C"}));
}

TEST_F(Moves, ADragThatFoundNoHomeLeavesTheTableAndTheMoveFlagAlone) {
  MakeEmptyKlondike();
  Put(2, {"-9C", "6H"});
  Put(3, {"7S"});
  // kMoveBack returns the card to where it came from: no pile changes and gMoveMade stays 0.
  Move(2, 2, 3, kMoveBack);
  EXPECT_EQ(Pile(2), (Cards{"-9C", "6H"}));
  EXPECT_EQ(Pile(3), (Cards{"7S"}));
  EXPECT_EQ(gMoveMade, 0);
}

TEST_F(Moves, AMoveOntoItsOwnPileTurnsTheCardOverInPlace) {
  MakeEmptyKlondike();
  Put(2, {"-6H"});
  // With flip set and the source pile as destination, the face-down card is turned over where it
  // lies, and this counts as a move.
  Move(2, 1, 2, kMoveClick, 1);
  EXPECT_EQ(Pile(2), (Cards{"6H"}));
  EXPECT_EQ(gMoveMade, 1);
}

TEST_F(Moves, ASubPileMovesWholeAndExposesTheCardBeneath) {
  MakeEmptyKlondike();
  Put(2, {"-4C", "9S", "8H", "7C"});
  Put(3, {"10H"});
  MoveRun(2, 2, 3, kMoveClick);
  EXPECT_EQ(Pile(3), (Cards{"10H", "9S", "8H", "7C"}));
  EXPECT_EQ(Pile(2), (Cards{"4C"}));
}

// Foundations: spades A-2, clubs A, hearts A; diamonds empty.  Cards go home
// pass after pass as the lowest foundation rises, and the waste keeps its
// card while the stock still has cards.
TEST_F(Moves, AutomaticPlayMovesExactlyTheSafeCards) {
  MakeEmptyKlondike();
  BuildFoundation(1, 2);
  BuildFoundation(2, 1);
  BuildFoundation(4, 1);
  Put(2, {"-9C", "AD"});
  Put(3, {"2C"});
  Put(4, {"3S"});
  Put(5, {"2D"});
  Put(6, {"4S"});
  Put(7, {"2H"});
  Put(8, {"5S"});
  Put(kWaste, {"3C"});
  Put(kStock, {"-KD"});
  gAutoPlayOption = 1;
  // Tracing the passes: AD goes home, then 2D, 2C and 2H. 3S and 4S follow as spades rise. 5S
  // stays because the lowest tops are 2, and 3C stays on the waste because the stock holds KD.
  gGame->SmartAutoPlay();

  EXPECT_EQ(Pile(kSpades), (Cards{"AS", "2S", "3S", "4S"}));
  EXPECT_EQ(Pile(kClubs), (Cards{"AC", "2C"}));
  EXPECT_EQ(Pile(kDiamonds), (Cards{"AD", "2D"}));
  EXPECT_EQ(Pile(kHearts), (Cards{"AH", "2H"}));
  EXPECT_EQ(Pile(2), (Cards{"9C"})) << "the exposed card is turned up";
  EXPECT_EQ(Pile(8), (Cards{"5S"})) << "five is three above the lowest foundation";
  EXPECT_EQ(Pile(kWaste), (Cards{"3C"})) << "the stock still has cards";

  // Emptying the stock lifts the waste rule, so the next pass sends 3C onto the clubs.
  Put(kStock, {});
  gGame->SmartAutoPlay();
  EXPECT_EQ(Pile(kClubs), (Cards{"AC", "2C", "3C"}));
  EXPECT_TRUE(Pile(kWaste).empty());
}

TEST_F(Moves, WithTheOptionOffNothingMovesByItself) {
  MakeEmptyKlondike();
  Put(2, {"-AS", "6H"});
  Put(3, {"7S"});
  Put(4, {"AD"});
  // gAutoPlayOption is still 0 from SetUp, so neither this call nor the move below sends AD or the
  // exposed AS home.
  gGame->SmartAutoPlay();
  Move(2, 2, 3, kMoveClick);
  EXPECT_EQ(Pile(2), (Cards{"AS"}));
  EXPECT_EQ(Pile(4), (Cards{"AD"}));
  EXPECT_TRUE(Pile(kSpades).empty());
}

TEST_F(Moves, AutomaticPlayFollowsAPlayersMoveButNotUndo) {
  MakeEmptyKlondike();
  Put(2, {"-AS", "6H"});
  Put(3, {"7S"});
  gAutoPlayOption = 1;
  // The move exposes AS and turns it up, and automatic play then sends it home, leaving pile 2
  // empty.
  Move(2, 2, 3, kMoveClick);
  EXPECT_EQ(Pile(kSpades), (Cards{"AS"}));
  EXPECT_TRUE(Pile(2).empty());

  Put(4, {"AD"});
  Put(5, {"9C"});
  Put(6, {"10H"});
  gInUndoRedo = 1;
  // A redo-kind move of 9C onto 10H under gInUndoRedo starts no automatic play, so AD stays on
  // pile 4.
  Move(5, 1, 6, kMoveRedo);
  gInUndoRedo = 0;
  EXPECT_EQ(Pile(4), (Cards{"AD"}));
}

// ----------------------------------------------------------------- the stock

TEST_F(Moves, StockTurnsThreeThenTheRestThenRecyclesTheWaste) {
  MakeEmptyKlondike();
  Put(kStock, {"-AS", "-2S", "-3S", "-4S", "-5S"});
  // Cards are turned from the top of the stock, three at a time, face up. 5S is turned first and
  // ends up at the bottom of the waste.
  gGame->ClickStock(0);
  EXPECT_EQ(Pile(kWaste), (Cards{"5S", "4S", "3S"}));
  EXPECT_EQ(Pile(kStock), (Cards{"-AS", "-2S"}));

  // With only two cards left, the turn takes both.
  gGame->ClickStock(0);
  EXPECT_EQ(Pile(kWaste), (Cards{"5S", "4S", "3S", "2S", "AS"}));
  EXPECT_TRUE(Pile(kStock).empty());

  // Clicking an empty stock turns the waste back over, face down, and restores the stock's
  // original order.
  gGame->ClickStock(0);
  EXPECT_EQ(Pile(kStock), (Cards{"-AS", "-2S", "-3S", "-4S", "-5S"}));
  EXPECT_TRUE(Pile(kWaste).empty());

  Put(kStock, {});
  // With both piles empty, a click changes nothing.
  gGame->ClickStock(0);
  EXPECT_TRUE(Pile(kStock).empty());
  EXPECT_TRUE(Pile(kWaste).empty());
}

// After a turn automatic play runs once: the waste's ace stays while the
// stock has cards and goes home, with the one under it, once it is empty.
TEST_F(Moves, AutomaticPlayAfterAStockTurn) {
  MakeEmptyKlondike();
  gAutoPlayOption = 1;
  Put(kStock, {"-AH", "-AD", "-KC", "-QC"});
  // The turn brings up QC, KC and AD. AD stays on the waste because AH still lies in the stock.
  gGame->ClickStock(0);
  EXPECT_EQ(Pile(kWaste), (Cards{"QC", "KC", "AD"}));
  EXPECT_TRUE(Pile(kDiamonds).empty());

  // This turn takes AH, the last stock card. The stock is now empty, so automatic play sends AH
  // home and then AD beneath it, and leaves the option itself unchanged.
  gGame->ClickStock(0);
  EXPECT_EQ(Pile(kHearts), (Cards{"AH"}));
  EXPECT_EQ(Pile(kDiamonds), (Cards{"AD"}));
  EXPECT_EQ(Pile(kWaste), (Cards{"QC", "KC"}));
  EXPECT_EQ(gAutoPlayOption, 1);
}

TEST_F(Moves, APressOnTheStockTurnsOrRecycles) {
  MakeEmptyKlondike();
  Put(kStock, {"-2S", "-3S", "-4S", "-5S"});
  WIBRect stock = CardRect(kStock, 1);
  // The point lies 5 pixels inside the stock card's rectangle.
  WIBPoint where = {static_cast<int16_t>(stock.top + 5), static_cast<int16_t>(stock.left + 5)};
  gGame->HandleMouseDown(&where);
  EXPECT_EQ(Pile(kWaste), (Cards{"5S", "4S", "3S"}));
  // The second press turns the single remaining card. The third finds the stock empty and recycles
  // the waste, restoring all four cards face down.
  gGame->HandleMouseDown(&where);
  gGame->HandleMouseDown(&where);
  EXPECT_EQ(Pile(kStock), (Cards{"-2S", "-3S", "-4S", "-5S"}));
}

// ----------------------------------------------------------------- undo records

// A composite move is one player's record followed by forced ones, so that
// one undo takes the whole of it back.
TEST_F(Moves, CompositeMovesAreUndoneInOneStep) {
  // records is the number of undo records the action must leave: one for the player's move,
  // followed by the forced ones.
  struct Case {
    const char* what;
    std::function<void(Moves*)> setUp;
    std::function<void(Moves*)> act;
    int16_t records;
  };
  // Expected counts: move plus turn gives 2; a stock turn records each of its three cards; a
  // recycle is 1; move, turn, and AS and AD sent home gives 4.
  const Case cases[] = {
      {"a move and the turn of the exposed card",
       [](Moves* t) {
         t->Put(2, {"-5D", "6H"});
         t->Put(3, {"7S"});
       },
       [](Moves* t) { t->Move(2, 2, 3, kMoveClick); }, 2},
      {"a stock turn of three", [](Moves* t) { t->Put(kStock, {"-AS", "-2S", "-3S", "-4S"}); },
       [](Moves*) { gGame->ClickStock(0); }, 3},
      {"a recycle of the waste", [](Moves* t) { t->Put(kWaste, {"5S", "4S", "3S"}); },
       [](Moves*) { gGame->ClickStock(0); }, 1},
      {"a move, the turn and the automatic play it starts",
       [](Moves* t) {
         t->Put(2, {"-AS", "6H"});
         t->Put(3, {"7S"});
         t->Put(4, {"AD"});
         gAutoPlayOption = 1;
       },
       [](Moves* t) { t->Move(2, 2, 3, kMoveClick); }, 4},
      {"a sub-pile and the turn of the exposed card",
       [](Moves* t) {
         t->Put(2, {"-4C", "9S", "8H"});
         t->Put(3, {"10H"});
       },
       [](Moves* t) { t->MoveRun(2, 2, 3, kMoveClick); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeEmptyKlondike();
    // Reset for every case, because the fourth case switches automatic play on and the fixture is
    // reused across the loop. The undo count starts from zero.
    gAutoPlayOption = 0;
    gUndoManager.Reset();
    c.setUp(this);
    const auto before = TableCards(gGame);
    c.act(this);
    // Asserted so that an action changing nothing cannot make the undo check below pass without
    // testing anything.
    ASSERT_NE(TableCards(gGame), before);
    EXPECT_EQ(gUndoManager.GetCount(), c.records);
    // Only the first record is the player's; every later record is marked forced.
    for (int16_t i = 1; i <= gUndoManager.GetCount(); i++)
      EXPECT_EQ(gUndoManager.GetRecord(i)->forced, i == 1 ? 0u : 1u) << "record " << i;
    // A single Undo must restore the whole table and rewind the position to 0.
    gUndoManager.Undo();
    EXPECT_EQ(TableCards(gGame), before);
    EXPECT_EQ(gUndoManager.GetPosition(), 0);
  }
}

TEST_F(Moves, ADragThatFoundNoHomeMakesNoRecord) {
  MakeEmptyKlondike();
  gUndoManager.Reset();
  Put(2, {"6H"});
  // A drag sent back with kMoveBack leaves the undo count at 0.
  Move(2, 1, 3, kMoveBack);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
}

// ----------------------------------------------------------------- clicks

// A rule answering from a list of allowed destinations, to test the search
// that clicks and hints share.
class ScriptedKlondike : public CKlondike {
 public:
  // The destination piles ValidMove accepts. The other arguments are ignored, so only
  // FindMoveFor's search order is tested.
  std::set<int16_t> accepts;
  int32_t ValidMove(int16_t, int16_t, int16_t toPile, int16_t) override {
    return accepts.count(toPile) ? 1 : 0;
  }
};

TEST_F(Moves, TheClickSearchPrefersFoundationsThenNonEmptyThenLowerPiles) {
  struct Case {
    const char* what;
    std::set<int16_t> accepts;
    int16_t from;
    int32_t found;
    int16_t toPile;
  };
  // The table has 9D on pile 2, KS on 5 and KC on 6, with the other piles empty. From accepts {4,
  // 12, 11} the search picks 11, a foundation, and the lower of the two. From {3, 6, 5} it picks
  // 5, the lower non-empty pile, over empty pile 3. A stock card finds nothing even when piles
  // accept it.
  const Case cases[] = {
      {"a foundation before any tableau pile", {4, 12, 11}, 2, 1, 11},
      {"a non-empty pile before a lower empty one", {3, 6, 5}, 2, 1, 5},
      {"the lowest empty pile when all are empty", {7, 3}, 2, 1, 3},
      {"nothing accepts", {}, 2, 0, 0},
      {"nothing for a stock card", {3, 5, 11}, kStock, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built by hand like MakeEmptyKlondike, because that helper creates a plain CKlondike rather
    // than this subclass.
    delete gGame;
    auto* game = new ScriptedKlondike;
    gGame = game;
    gInUndoRedo = 1;
    game->ITheGame(0);
    gInUndoRedo = 0;
    for (int16_t p = 1; p <= 13; p++) game->GetPile(p)->SetNumCards(0);
    Put(kStock, {"-9H"});
    Put(2, {"9D"});
    Put(5, {"KS"});
    Put(6, {"KC"});
    game->accepts = c.accepts;
    int16_t toPile = 0, toIndex = 0;
    EXPECT_EQ(game->FindMoveFor(c.from, 1, &toPile, &toIndex), c.found);
    EXPECT_EQ(toPile, c.toPile);
    if (c.found) {
      // On success, toIndex is one past the destination's top card.
      EXPECT_EQ(toIndex, game->GetPile(toPile)->GetNumCards() + 1);
    }
  }
}

TEST_F(Moves, AClickSendsACardHomeBeforeOntoTheTableau) {
  MakeEmptyKlondike();
  BuildFoundation(4, 1);
  Put(2, {"2H"});
  Put(3, {"3S"});
  // 2H could also go onto the black 3S, but the click sends it to the hearts foundation.
  EXPECT_EQ(gGame->ClickMove(2, 1), 1);
  EXPECT_EQ(Pile(kHearts), (Cards{"AH", "2H"}));
  EXPECT_TRUE(Pile(2).empty());
}

TEST_F(Moves, AClickOnABuriedCardMovesItsRunToTheLowestFittingPile) {
  MakeEmptyKlondike();
  Put(2, {"-3C", "9S", "8H"});
  Put(4, {"KD"});
  Put(6, {"10H"});
  Put(5, {"10D"});
  // The 9S-8H run fits on both 10D and 10H. The lower pile, 5, takes it, and 3C beneath is turned
  // up.
  EXPECT_EQ(gGame->ClickMove(2, 2), 1);
  EXPECT_EQ(Pile(5), (Cards{"10D", "9S", "8H"}));
  EXPECT_EQ(Pile(6), (Cards{"10H"}));
  EXPECT_EQ(Pile(2), (Cards{"3C"}));
}

TEST_F(Moves, AKingGoesToTheLowestEmptyPileAndAClickWithoutAMoveChangesNothing) {
  MakeEmptyKlondike();
  // Every tableau pile holds QS except piles 4 and 7, which are emptied, and pile 8, which holds a
  // face-down 5C under KS.
  for (int16_t p = 2; p <= 8; p++) Put(p, {"QS"});
  Put(4, {});
  Put(7, {});
  Put(8, {"-5C", "KS"});
  // The king goes to pile 4, the lower of the two empty piles.
  EXPECT_EQ(gGame->ClickMove(8, 2), 1);
  EXPECT_EQ(Pile(4), (Cards{"KS"}));

  const auto before = TableCards(gGame);
  // No destination takes QS, so the click returns 0 and the table stays the same. A stock card
  // also returns 0.
  EXPECT_EQ(gGame->ClickMove(2, 1), 0);
  EXPECT_EQ(TableCards(gGame), before);
  EXPECT_EQ(gGame->ClickMove(kStock, 1), 0);
}

// ----------------------------------------------------------------- hints

struct Hint {
  int16_t pile, card, kind;
  // Field-wise equality, so the EXPECT_EQ on hint vectors below can compile and print.
  bool operator==(const Hint& o) const { return pile == o.pile && card == o.card && kind == o.kind; }
};

std::vector<Hint> HintsShown() {
  // The list is cleared first, so only this call's hints are returned.
  gHiliteList.Clear();
  WIBView* target = gDrawCommand.view;
  // The draw view is restored afterwards, so later drawing goes to the fixture's views again.
  gDrawCommand.view = nullptr;  // the list only, nothing drawn
  gGame->ShowHints();
  gDrawCommand.view = target;
  std::vector<Hint> hints;
  for (int16_t i = 0; i < gHiliteList.GetCount(); i++)
    hints.push_back({gHiliteList.GetPile(i), gHiliteList.GetCard(i), gHiliteList.GetKind(i)});
  return hints;
}

// Every face-up card of a run that could move is hinted, by the kind of its
// destination; a king at the bottom of a tableau pile counts as going to an
// empty pile, a king on the waste does not; face-down cards never show.
TEST_F(Moves, KlondikeHintsShowEveryMovableFaceUpCard) {
  MakeEmptyKlondike();
  Put(2, {"KS"});
  Put(3, {"-4C", "9S", "8H"});
  Put(4, {"10H"});
  Put(5, {"AD"});
  Put(6, {"-AS"});
  Put(7, {"5C"});
  Put(kWaste, {"KH"});
  // Covers KS to an empty pile, the run from 9S onto 10H, AD to a foundation, and KH on the waste.
  // The face-down AS and the 5C, which has no red 6 to go on, give no hint.
  const std::vector<Hint> expected = {
      {2, 1, kHintEmptyPile}, {3, 2, kHintOntoCard}, {5, 1, kHintFoundation}, {kWaste, 1, kHintOntoCard}};
  EXPECT_EQ(HintsShown(), expected);

  // In this second position no card has a legal destination.
  Put(2, {"QS"});
  Put(3, {"JS"});
  Put(4, {"QC"});
  Put(5, {"2D"});
  Put(kWaste, {"3H"});
  EXPECT_TRUE(HintsShown().empty()) << "no legal move, no hint";
}

// ----------------------------------------------------------------- hit tests

TEST_F(Moves, HitTestsFindTheCardTheEmptyPlaceOrNothing) {
  MakeEmptyKlondike();
  Put(2, {"-3C", "9S", "8H"});
  const WIBRect first = CardRect(2, 1);
  const WIBRect third = CardRect(2, 3);
  int16_t pile = 0, index = 0;

  WIBPoint onFirst = {static_cast<int16_t>(first.top + 2), static_cast<int16_t>(first.left + 2)};
  // A point 2 pixels inside the bottom card's corner finds pile 2, card 1.
  gGame->FindCardAt(&onFirst, &pile, &index);
  EXPECT_EQ(pile, 2);
  EXPECT_EQ(index, 1);

  // A point near the bottom edge of the top card, below where card 3 overlaps card 2, finds index
  // 3.
  WIBPoint onTop = {static_cast<int16_t>(third.bottom - 2), static_cast<int16_t>(third.left + 2)};
  gGame->FindCardAt(&onTop, &pile, &index);
  EXPECT_EQ(index, 3);

  const WIBRect empty = CardRect(3, 1);
  WIBPoint onEmpty = {static_cast<int16_t>(empty.top + 2), static_cast<int16_t>(empty.left + 2)};
  // An empty pile's place is hit with index 0.
  gGame->FindCardAt(&onEmpty, &pile, &index);
  EXPECT_EQ(pile, 3);
  EXPECT_EQ(index, 0);

  // Two pixels left of pile 3's place falls in the gap between piles and gives pile 0 and index
  // -1.
  WIBPoint between = {static_cast<int16_t>(empty.top + 2), static_cast<int16_t>(empty.left - 2)};
  gGame->FindCardAt(&between, &pile, &index);
  EXPECT_EQ(pile, 0);
  EXPECT_EQ(index, -1);
}

TEST_F(Moves, ARectangleGoesToThePileItOverlapsMost) {
  MakeEmptyKlondike();
  Put(3, {"9S", "8H"});
  WIBRect onThree = CardRect(3, 2);
  WIBRect rect = onThree;
  // Shifting the rectangle right by half a card width plus 10 pixels puts more of its width over
  // pile 4 than over pile 3. Pile 4 is empty, so the index is 0.
  rect.left = static_cast<int16_t>(rect.left + gCardWidth / 2 + 10);  // more on pile 4
  rect.right = static_cast<int16_t>(rect.right + gCardWidth / 2 + 10);
  int16_t pile = 0, index = 0;
  gGame->FindPileUnderRect(&rect, &pile, &index);
  EXPECT_EQ(pile, 4);
  EXPECT_EQ(index, 0);

  rect = onThree;
  // A 2-pixel shift still overlaps pile 3 most, and the index names its top card, 2.
  rect.left = static_cast<int16_t>(rect.left + 2);
  rect.right = static_cast<int16_t>(rect.right + 2);
  gGame->FindPileUnderRect(&rect, &pile, &index);
  EXPECT_EQ(pile, 3);
  EXPECT_EQ(index, 2);

  WIBRect nowhere = {-200, -200, -100, -100};
  // A rectangle far off the table overlaps no pile and gives -1 for both values.
  gGame->FindPileUnderRect(&nowhere, &pile, &index);
  EXPECT_EQ(pile, -1);
  EXPECT_EQ(index, -1);
}

}  // namespace
}  // namespace gametest
