// The game object: its piles and the rule operations each game type
// overrides.  Only what the table drawing reaches is declared so far.
#pragma once

#include <cstdint>

class CGame {
 public:
  virtual ~CGame();
  // Draws the whole table into gOffscreen1.
  virtual void DrawGame();
  // Places the piles for the current window size (create 1 makes them).
  virtual void LayoutPiles(uint8_t create);

  void SqueezeAllPiles();
  // Draws the score box with a number (drawing mode 8).
  void DrawNumberBox(int16_t number);
};

// The current game; null until the first deal.
extern CGame* gGame;
// The current game type, 0..22.
extern uint16_t gGameType;
