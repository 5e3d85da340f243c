// The deal on the table as it is kept between runs: the one saved-game
// object, stored as the current player's 'save' record in the preferences
// file (byte layout in SavedGameCodec.h).  The game fills and reads its
// pile blocks (CGame::SaveGameState, CGame::RestoreGameState).
#pragma once

#include <cstdint>

constexpr int kSavedTitleSize = 50;
constexpr int kSavedPiles = 53;
constexpr int kSavedPileCards = 104;
constexpr int kChallengePathSize = 256;
constexpr char kNoSavedGameTitle[] = "No Game";

struct SavedPile {
  uint16_t count;
  uint8_t cards[kSavedPileCards];  // CardByte codes, bottom card first
};

class CSavedGame {
 public:
  virtual ~CSavedGame() = default;

  // "No Game", every pile empty, seed, pulls and marks 0.  The game type,
  // the won-list mark and the challenge file stay.
  virtual void Clear();
  // Loads the current player's saved deal; answers 0.  A missing, short or
  // unreadable record leaves the object as it was.
  virtual int32_t ReadFile();
  // Stores the object as the current player's 'save' record (giving the
  // player a 'save' id first when it has none).  0 or the write's error.
  virtual int32_t WriteFile();

  char title[kSavedTitleSize] = {};
  int16_t gameType = 0;
  uint32_t seed = 0;
  uint8_t dealWon = 0;
  uint8_t fromWonList = 0;
  uint8_t helpUsed = 0;
  uint16_t pullCount = 0;
  SavedPile piles[kSavedPiles] = {};
  uint8_t challenge = 0;
  char challengePath[kChallengePathSize] = {};
  uint32_t challengeFileType = 0;
};

extern CSavedGame gSavedGame;

// Checks that a deal of the named game can be laid out from the saved
// piles: each holds no more cards than that game's pile of the same number
// (none where the game has no such pile), in valid card codes making up
// one deck.  Null when sound, else what is wrong.
const char* CheckSavedPiles(const CSavedGame& saved, const char* gameName);
// Checks a saved deal as the player's record holds it: a game type of the
// catalogue, and either no deal ("No Game") or a deal of a game this
// program plays, named by its title, filed under that game's type, whose
// piles pass CheckSavedPiles.
// Null when sound, else what is wrong.  A deal that fails is not resumed.
const char* CheckSavedDeal(const CSavedGame& saved);
