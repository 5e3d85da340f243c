// A game on a table without a display, for tests of rules, moves and undo:
// the table buffers and the main window take every draw command and draw
// nothing (or are absent), the millisecond clock is a fake one that
// advances on every reading, animation is off, and the deal comes from a
// chosen seed through the new-game operation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "support/FakeClock.h"

class QELOffscreen;
class QELWindow;

namespace qeltest {

class HeadlessGame {
 public:
  enum Buffers {
    kSilentBuffers,  // buffers and window that draw nothing: moves fly
    kNoBuffers,      // none: nothing is drawn at all, so highlights only list
  };
  // Window size code 1..7 (the layouts depend on it).
  explicit HeadlessGame(int16_t windowSize = 4, Buffers buffers = kSilentBuffers);
  // Deletes the game and empties the undo history and highlight list.
  ~HeadlessGame();

  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Deals game type `type` (10 FreeCell, 12 Klondike) from `seed` with the
  // automatic-play option as given: a fresh deal, then a replay of that
  // seed, as the menu's commands would do it.
  void Deal(int16_t type, uint32_t seed, bool autoPlay);

 private:
  FakeClock clock_;
  QELOffscreen* buffer1_ = nullptr;
  QELOffscreen* buffer2_ = nullptr;
  QELWindow* window_ = nullptr;
};

// A card as a test writes it: rank 1..13, suit 1..4, face up or down.
struct TestCard {
  int16_t rank;
  int16_t suit;
  uint8_t faceUp = 1;
};

// Replaces the cards of pile p of the current game (bottom first).
void SetPileCards(int16_t p, std::initializer_list<TestCard> cards);
// Empties every pile of the current game.
void ClearTable();

// Every pile of the current game as text: "p:cards" per pile, each card
// as rank, suit letter and '+' (face up) or '-' (face down).
std::string TableText();

// A move the player could make now: a card (with the cards on it) from one
// pile onto another, or a click on the stock (from = to = 1).
struct PlayerMove {
  int16_t from;
  int16_t index;
  int16_t to;
};
// Every move the rules allow on the current table: each face-up card of the
// piles 2 .. numPiles onto every pile ValidMove accepts, plus the stock click
// when the game has a stock with cards or a waste to recycle.
std::vector<PlayerMove> LegalMoves();
// Makes the move as a card or sub-pile flung at the pile, or as a mouse
// click on the stock.  (A drop on a highlighted pile is the same move; only
// its landing is drawn through the display's masks.)
void MakeMove(const PlayerMove& move);
// Makes a randomly chosen legal move, three times in four one onto a card
// when there is such a move; false when there is no move at all.
bool MakeRandomMove(std::mt19937* random);

}  // namespace qeltest
