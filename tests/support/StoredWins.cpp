/*
 * Serves the stored wins from a static table filled from Wins.inc, finds the first of a type by
 * linear search, and turns move text into PlayerMove triples.
 */
#include "support/StoredWins.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qeltest {

const std::vector<StoredWin>& StoredWins() {
  // clang-format off
  static const std::vector<StoredWin> wins = {
#include "seeds/Wins.inc"
  };
  // clang-format on
  return wins;
}

const StoredWin* FirstStoredWin(int16_t type) {
  for (const StoredWin& win : StoredWins())
    if (win.type == type) return &win;
  return nullptr;
}

std::vector<PlayerMove> ParseMoves(const std::string& text) {
  std::vector<PlayerMove> moves;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "s") {
      moves.push_back({1, 0, 1});
      continue;
    }
    int from = 0, index = 0, to = 0;
    char dot = 0, arrow = 0;
    std::istringstream move(word);
    // For "3.2>7" this reads from 3, dot '.', index 2, arrow '>' and to 7; a word that does not
    // parse fails the EXPECT but is still pushed.
    move >> from >> dot >> index >> arrow >> to;
    EXPECT_TRUE(move && dot == '.' && arrow == '>') << word;
    moves.push_back({int16_t(from), int16_t(index), int16_t(to)});
  }
  return moves;
}

}  // namespace qeltest
