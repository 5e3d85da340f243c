// Deals whose winning moves are stored (tests/seeds/Wins.inc), as
// tools/find_winnable prints them ("find_winnable --solution TYPE SEED"):
// "from.index>to" moves a card with the cards on it, "s" clicks the stock.
// The moves were found with automatic play on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/HeadlessGame.h"

namespace qeltest {

struct StoredWin {
  int16_t type;
  uint32_t seed;
  const char* moves;
};

// Every stored win, in the order of the file.
const std::vector<StoredWin>& StoredWins();
// The first stored win of a game type; null when there is none.
const StoredWin* FirstStoredWin(int16_t type);

// The moves of a stored win (a malformed word fails the calling test).
std::vector<PlayerMove> ParseMoves(const std::string& text);

}  // namespace qeltest
