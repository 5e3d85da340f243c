// A whole deal of FreeCell played to the win through the moves the mouse
// makes (cards and runs flung at piles), with automatic play on.  The way is found
// by a depth-first search that steps back with Undo; the won table is then
// undone to the deal and redone, and the win check deals the next game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/NewGame.h"
#include "shell/PlayerRecord.h"
#include "support/HeadlessGame.h"

namespace {

using qeltest::PlayerMove;

std::string PileText(int16_t p) {
  CPile* pile = gGame->GetPile(p);
  std::string text;
  for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
    int16_t rank, suit;
    pile->GetCard(i, &rank, &suit);
    text += char('A' + rank);
    text += char('0' + suit);
  }
  return text;
}

// The table up to the order of the free cells and of the columns.
std::string PositionKey() {
  std::vector<std::string> cells, columns;
  for (int16_t p = CFreeCell::kFirstColumn; p <= CFreeCell::kLastColumn; p++) {
    columns.push_back(PileText(p));
  }
  for (int16_t p = CFreeCell::kFirstCell; p <= CFreeCell::kLastCell; p++) {
    cells.push_back(PileText(p));
  }
  std::sort(columns.begin(), columns.end());
  std::sort(cells.begin(), cells.end());
  std::string key;
  for (const std::string& s : cells) key += s + "|";
  for (const std::string& s : columns) key += s + "/";
  return key;
}

int Rank(const PlayerMove& move) {
  if (move.to >= CFreeCell::kFirstFoundation) return 0;
  const bool empty = gGame->GetPile(move.to)->GetNumCards() == 0;
  if (!empty) return 1;
  return move.to <= CFreeCell::kLastColumn ? 2 : 3;
}

// The moves worth trying, best first: one empty cell and one empty column
// stand for all, and nothing moves between empty places to no purpose.
std::vector<PlayerMove> UsefulMoves() {
  std::vector<PlayerMove> moves;
  int16_t emptyCell = 0, emptyColumn = 0;
  for (const PlayerMove& move : qeltest::LegalMoves()) {
    CPile* to = gGame->GetPile(move.to);
    const bool toCell = move.to >= CFreeCell::kFirstCell && move.to <= CFreeCell::kLastCell;
    const bool fromCell = move.from >= CFreeCell::kFirstCell && move.from <= CFreeCell::kLastCell;
    if (to->GetNumCards() == 0 && move.to < CFreeCell::kFirstFoundation) {
      if (fromCell && toCell) continue;
      if (move.index == 1 && !fromCell) continue;  // a whole column into an empty place
      int16_t& first = toCell ? emptyCell : emptyColumn;
      if (first == 0) first = move.to;
      if (move.to != first) continue;
    }
    moves.push_back(move);
  }
  std::stable_sort(moves.begin(), moves.end(),
                   [](const PlayerMove& a, const PlayerMove& b) { return Rank(a) < Rank(b); });
  return moves;
}

struct Search {
  std::set<std::string> seen;
  long nodes = 0;

  bool Solve(int depth) {
    if (gGame->CountFoundationCards() == 52) return true;
    if (depth > 200 || ++nodes > 200000) return false;
    if (!seen.insert(PositionKey()).second) return false;
    for (const PlayerMove& move : UsefulMoves()) {
      qeltest::MakeMove(move);
      if (Solve(depth + 1)) return true;
      gUndoManager.Undo();
    }
    return false;
  }
};

TEST(FreeCellPlay, ADealIsWonWithTheMouseMovesAndTheNextDealFollows) {
  qeltest::HeadlessGame game;
  bool won = false;
  std::string dealt;
  for (uint32_t seed = 1; seed <= 5 && !won; seed++) {
    game.Deal(kFreeCellGameType, seed, true);
    dealt = qeltest::TableText();
    Search search;
    won = search.Solve(0);
    if (!won) {
      while (gCanUndo) gUndoManager.Undo();
    }
  }
  ASSERT_TRUE(won);
  const std::string wonTable = qeltest::TableText();
  const int16_t records = gUndoManager.GetCount();
  EXPECT_EQ(gUndoManager.GetPosition(), records);

  // The whole game goes back to the deal and comes again.
  while (gCanUndo) gUndoManager.Undo();
  EXPECT_EQ(qeltest::TableText(), dealt);
  while (gCanRedo) gUndoManager.Redo();
  EXPECT_EQ(qeltest::TableText(), wonTable);
  EXPECT_EQ(gUndoManager.GetPosition(), records);

  // The win check records the win in the player's statistics and deals the
  // next game of the type.
  ASSERT_EQ(gGameWon, 0);
  ASSERT_NE(gCurrentPlayer, nullptr);
  const PlayerStatistics before = gCurrentPlayer->stats;
  CheckForWin();
  EXPECT_EQ(gCurrentPlayer->stats.played[kFreeCellGameType], before.played[kFreeCellGameType] + 1);
  EXPECT_EQ(gCurrentPlayer->stats.won[kFreeCellGameType], before.won[kFreeCellGameType] + 1);
  EXPECT_EQ(gCurrentPlayer->stats.streak[kFreeCellGameType], 1);
  EXPECT_EQ(gGameWon, 0);
  EXPECT_EQ(gGameType, kFreeCellGameType);
  EXPECT_STREQ(gGame->name, "FreeCell");
  EXPECT_LT(gGame->CountFoundationCards(), 52);
  EXPECT_EQ(gUndoManager.GetCount(), 0);
}

}  // namespace
