// A headless table for the game tests: recording table buffers and main
// window, a fake clock, a chosen window size, and helpers that put exact
// cards on a Klondike table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/table/QELOffscreen.h"
#include "shell/QELWindow.h"
#include "support/FakeClock.h"
#include "support/RecordingViews.h"
#include "support/TableSize.h"

namespace gametest {

using qeltest::gLog;
using qeltest::RecordingOffscreen;
using qeltest::RecordingWindow;

// A card as text: rank A 2..10 J Q K then suit S C D H; a leading '-' lays
// it face down ("-10H").
struct CardSpec {
  int16_t rank;
  int16_t suit;
  uint8_t faceUp;
};
CardSpec ParseCard(const std::string& text);
std::string CardText(int16_t rank, int16_t suit, uint8_t faceUp);

// The cards of a pile from the bottom up, as text.
std::vector<std::string> PileCards(CGame* game, int16_t pile);

// Every pile's cards, for comparing whole tables.
std::vector<std::vector<std::string>> TableCards(CGame* game);

// Installs the recording views, the fake clock and window size 3, and
// resets the options the engine reads (automatic play off, animation off).
class GameTable : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A Klondike game at the current window size with every pile empty.
  CKlondike* MakeEmptyKlondike();
  // Replaces the cards of a pile (no drawing).
  void Put(int16_t pile, const std::vector<std::string>& cards);
  // Puts ace..top of suit onto its foundation.
  void BuildFoundation(int16_t suit, int16_t top);

  void UseWindowSize(int16_t code) { qeltest::UseTableSize(code); }

  CGame* game() const { return gGame; }

  std::unique_ptr<qeltest::FakeClock> clock;
  RecordingOffscreen* buffer1 = nullptr;
  RecordingOffscreen* buffer2 = nullptr;
  RecordingWindow* window = nullptr;
};

}  // namespace gametest
