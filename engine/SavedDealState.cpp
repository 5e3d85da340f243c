// The table written into the saved-game object card for card, and read back
// when a saved deal is resumed.
#include <cstdio>
#include <cstring>

#include "engine/CCard.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"
#include "framework/WIBFileSpec.h"

extern WIBFileSpec gChallengeFileSpec;

namespace {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kCardsInDeck = kRanks * kSuits;

}  // namespace

const char* CheckSavedPiles(const CSavedGame& saved, const char* gameName) {
  int seen[kSuits + 1][kRanks + 1] = {};
  int total = 0;
  for (int16_t p = 1; p <= kSavedPiles; ++p) {
    const SavedPile& pile = saved.piles[p - 1];
    if (pile.count > GamePileCapacity(gameName, p)) return "cards in a pile the game lacks or that cannot hold them";
    for (int j = 0; j < pile.count; ++j) {
      int16_t rank, suit;
      uint8_t faceUp;
      if (!DecodeCardByte(pile.cards[j], &rank, &suit, &faceUp)) return "an invalid card code";
      if (++seen[suit][rank] > 1) return "a card dealt twice";
      ++total;
    }
  }
  if (total != kCardsInDeck) return "the cards do not make one deck";
  return nullptr;
}

const char* CheckSavedDeal(const CSavedGame& saved) {
  if (saved.gameType < 0 || saved.gameType >= kNumGameTypes) return "a deal of an unknown game type";
  if (std::strcmp(saved.title, kNoSavedGameTitle) == 0) return nullptr;
  const int16_t titlesType = GameTypeNamed(saved.title);
  if (titlesType < 0) return "a deal of a game this program does not play";
  // The type decides the Games menu's mark and the statistics the deal
  // counts in; the title decides the rules it is played by.
  if (titlesType != saved.gameType) return "a deal filed under another game's type";
  return CheckSavedPiles(saved, saved.title);
}

void CGame::SaveGameState() {
  gSavedGame.Clear();
  gSavedGame.gameType = int16_t(gGameType);
  std::snprintf(gSavedGame.title, sizeof gSavedGame.title, "%.*s", kSavedTitleSize - 1, name);
  for (int16_t p = 1; p <= numPiles && p <= kSavedPiles; ++p) {
    const CPile* pile = piles[p];
    SavedPile& block = gSavedGame.piles[p - 1];
    const int16_t count = pile ? pile->GetNumCards() : 0;
    block.count = uint16_t(count > kSavedPileCards ? kSavedPileCards : count);
    for (int16_t j = 1; j <= block.count; ++j) {
      const CCard* card = pile->GetCardRecord(j);
      block.cards[j - 1] = CardByte(card->rank, card->suit, card->faceUp);
    }
  }
  gSavedGame.seed = seed;
  gSavedGame.dealWon = gGameWon;
  gSavedGame.fromWonList = fromWonList;
  gSavedGame.helpUsed = helpUsed;
  gSavedGame.pullCount = pullCount;
  gSavedGame.challenge = gChallengeActive;
  std::memcpy(gSavedGame.challengePath, gChallengeFileSpec.path, kChallengePathSize);
  gSavedGame.challengePath[kChallengePathSize - 1] = '\0';
  gSavedGame.challengeFileType = gChallengeFileSpec.type;
  gSavedGame.WriteFile();
}

void CGame::RestoreGameState() {
  gDrawCommand.view = gOffscreen1;
  // The player's saved deal was checked when it was read; one that does
  // not fit this game's piles cannot be laid out, and is dealt afresh from
  // its seed, with an empty history.
  bool fits = !CheckSavedPiles(gSavedGame, name);
  // Nor can a pile whose cards could not all be made.
  for (int16_t p = 1; p <= numPiles; ++p)
    if (!piles[p] || gSavedGame.piles[p - 1].count > piles[p]->GetCapacity()) fits = false;
  if (!fits) {
    DebugPrintf("Saved game does not fit the game's piles - dealing it afresh.");
    gUndoManager.ResetAndUpdateMenu();
    Deal();
    return;
  }
  for (int16_t p = 1; p <= numPiles; ++p) {
    CPile* pile = piles[p];
    const SavedPile& block = gSavedGame.piles[p - 1];
    pile->SetNumCards(int16_t(block.count));
    for (int16_t j = 0; j < pile->GetNumCards(); ++j) {
      int16_t rank, suit;
      uint8_t faceUp;
      if (!DecodeCardByte(block.cards[j], &rank, &suit, &faceUp)) {
        SysBeep();
        SysBeep();
        SysBeep();
        DebugPrintf("Saved game is corrupt! pile %d, card %d is invalid", int(p), int(j));
        continue;
      }
      if (CCard* card = pile->GetCardRecord(int16_t(j + 1))) card->Set(rank, suit, faceUp, 0);
    }
    pile->Squeeze();
    pile->Draw();
  }
  seed = gSavedGame.seed;
  helpUsed = gSavedGame.helpUsed;
  pullCount = gSavedGame.pullCount;
}
