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

const char* CheckSavedDeal(const CSavedGame& saved) {
  if (std::strcmp(saved.title, kNoSavedGameTitle) == 0) return nullptr;
  int seen[kSuits + 1][kRanks + 1] = {};
  int total = 0;
  for (const SavedPile& pile : saved.piles) {
    if (pile.count > kSavedPileCards) return "a pile holds more cards than a block";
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
  // A saved deal whose piles do not fit this game's piles cannot be laid
  // out: the deal is dealt afresh from its seed, with an empty history.
  bool fits = true;
  for (int16_t p = 1; p <= kSavedPiles; ++p) {
    const int count = gSavedGame.piles[p - 1].count;
    if (p > numPiles ? count > 0 : (!piles[p] || count > piles[p]->GetCapacity())) fits = false;
  }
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
