/*
 * Builds and drives a card game with no display, for tests of rules and moves. The constructor
 * loads the string resources once per process, installs silent or absent table views, turns
 * animation off and applies a window size. The destructor deletes the game and resets the shared
 * globals. Deal must run before the free helpers, since every one of them works on gGame: they
 * rewrite piles, print the table as text, list the moves ValidMove accepts, and play a given move
 * or a random one.
 */
#include "support/HeadlessGame.h"

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/table/QELOffscreen.h"
#include "framework/StringResources.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "support/RecordingViews.h"
#include "support/TestPlayer.h"
#include "tools/SilentViews.h"

namespace qeltest {

namespace {

// The flag is set only after LoadStringResources returns, so each later HeadlessGame in the
// process skips the load.
void LoadStringsOnce() {
  static bool loaded = false;
  if (loaded) return;
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  loaded = true;
}

}  // namespace

HeadlessGame::HeadlessGame(int16_t windowSize, Buffers buffers) {
  LoadStringsOnce();
  // With kNoBuffers the three pointers stay null, InstallTableViews receives nulls, and the
  // deletes in the destructor do nothing.
  if (buffers == kSilentBuffers) {
    buffer1_ = new SilentOffscreen;
    buffer2_ = new SilentOffscreen;
    window_ = new SilentWindow;
  }
  InstallTableViews(buffer1_, buffer2_, window_);
  gAnimationOption = 0;
  ApplyWindowSize(windowSize);
  UseBlankPlayer();
}

HeadlessGame::~HeadlessGame() {
  // The game is deleted first, then the player and the views; the globals after it go back to
  // fixed values (autoplay on, flags zero, highlight key a space).
  delete gGame;
  gGame = nullptr;
  DropPlayer();
  RemoveTableViews();
  delete buffer1_;
  delete buffer2_;
  delete window_;
  gUndoManager.Reset();
  gHiliteList.Reset();
  gHiliteList.SetKey(' ');
  gAutoPlayOption = 1;
  gTooManyCards = 0;
  gGameWon = 0;
  gGameInProgress = 0;
}

void HeadlessGame::Deal(int16_t type, uint32_t seed, bool autoPlay) {
  gGameType = uint16_t(type);
  gAutoPlayOption = autoPlay ? 1 : 0;
  // The first call deals afresh; the seed is then set on that game, and the second call deals
  // again from it.
  NewGame(0, 0);
  gGame->seed = seed;
  NewGame(0, 1);
}

void SetPileCards(int16_t p, std::initializer_list<TestCard> cards) {
  CPile* pile = gGame->GetPile(p);
  int16_t rank, suit;
  while (pile->GetNumCards() > 0) pile->RemoveTopCard(&rank, &suit, 0, 0);
  for (const TestCard& card : cards) pile->AddCard(card.rank, card.suit, card.faceUp, 0);
  pile->Squeeze();
}

void ClearTable() {
  for (int16_t p = 1; p <= gGame->GetNumPiles(); p++) SetPileCards(p, {});
}

std::string TableText() {
  // Index 0 covers any suit outside 1..4. For example, a pile 3 holding only rank 12, suit 4, face
  // up prints as "3:12H+ ".
  static const char kSuits[] = "?SCDH";
  std::string text;
  for (int16_t p = 1; p <= gGame->GetNumPiles(); p++) {
    CPile* pile = gGame->GetPile(p);
    text += std::to_string(p) + ":";
    for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
      int16_t rank, suit;
      pile->GetCard(i, &rank, &suit);
      text += std::to_string(rank);
      text += kSuits[suit >= 1 && suit <= 4 ? suit : 0];
      text += pile->IsCardFaceUp(i) ? '+' : '-';
    }
    text += ' ';
  }
  return text;
}

std::vector<PlayerMove> LegalMoves() {
  std::vector<PlayerMove> moves;
  const int16_t n = gGame->GetNumPiles();
  // Sources start at pile 2, while targets include pile 1; only face-up cards are tried, each at
  // its own index.
  for (int16_t from = 2; from <= n; from++) {
    CPile* pile = gGame->GetPile(from);
    for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
      if (!pile->IsCardFaceUp(i)) continue;
      for (int16_t to = 1; to <= n; to++) {
        if (to == from) continue;
        if (gGame->ValidMove(from, i, to, gGame->GetPile(to)->GetNumCards()) == 1) {
          moves.push_back({from, i, to});
        }
      }
    }
  }
  // Reset once every ValidMove probe is done, so listing the moves leaves the flag at 0.
  gTooManyCards = 0;
  // The stock click is listed as {1, 0, 1}, and only when the game has a waste pile and either the
  // stock or the waste still holds cards.
  if (gGame->wasteIndex != 0 &&
      (gGame->GetPile(1)->GetNumCards() > 0 ||
       gGame->GetPile(gGame->wasteIndex)->GetNumCards() > 0)) {
    moves.push_back({1, 0, 1});
  }
  return moves;
}

void MakeMove(const PlayerMove& move) {
  // Any move from pile 1 is the stock click; its index and target are not used.
  if (move.from == 1) {
    gGame->ClickStock(0);
    return;
  }
  gGame->SendCards(move.from, move.index, move.to, kMoveFling);
}

bool MakeRandomMove(std::mt19937* random) {
  std::vector<PlayerMove> moves = LegalMoves();
  if (moves.empty()) return false;
  // Mostly moves onto cards, so that free cells and empty columns do not
  // fill up and end the game early.
  std::vector<PlayerMove> ontoCards;
  // Stock clicks count as moves onto cards, as do moves onto non-empty piles.
  for (const PlayerMove& move : moves) {
    if (move.from == 1 || gGame->GetPile(move.to)->GetNumCards() > 0) ontoCards.push_back(move);
  }
  std::uniform_int_distribution<int> percent(0, 99);
  // percent draws 0..99, so the values 0..74 (75 in 100) pick the onto-card list; otherwise, or
  // when that list is empty, the full list is used.
  const std::vector<PlayerMove>& choices =
      !ontoCards.empty() && percent(*random) < 75 ? ontoCards : moves;
  std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
  MakeMove(choices[pick(*random)]);
  return true;
}

}  // namespace qeltest
