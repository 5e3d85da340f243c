// Hints, rank and suit highlights, the move counts, and the pull of a buried
// card to the top.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/GameServices.h"
#include "engine/RuleHelpers.h"

namespace {

enum : int32_t { kPullSound = 7000, kNoPullSound = 7001 };

}  // namespace

void CGame::ShowHints() {
  // Only the top card of each play pile is tried, from pile 2 up to the first foundation; every
  // pile in that range must exist, since piles[p] is read unchecked.
  for (int16_t p = 2; p < firstFoundation; p++) {
    const int16_t n = piles[p]->GetNumCards();
    if (n == 0) continue;
    int16_t toPile = 0, toIndex = 0;
    if (FindMoveFor(p, n, &toPile, &toIndex)) gHiliteList.Add(p, n, HintKindFor(this, toPile, toIndex));
  }
  gHiliteList.HiliteAll();
}

namespace {

// Adds every face-up card of piles 2..last whose rank (or suit) matches.
void HighlightMatching(CGame* game, int16_t value, bool byRank) {
  // The loop runs to numPiles, so foundation cards match too; face-down cards never do.
  for (int16_t p = 2; p <= game->numPiles; p++) {
    CPile* pile = game->piles[p];
    for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
      int16_t rank = 0, suit = 0;
      pile->GetCard(i, &rank, &suit);
      if ((byRank ? rank : suit) == value && pile->IsCardFaceUp(i)) gHiliteList.Add(p, i, kHiliteKindPlain);
    }
  }
  gHiliteList.HiliteAll();
}

}  // namespace

void CGame::HighlightCardsWithRank(int16_t rank) { HighlightMatching(this, rank, true); }

void CGame::HighlightCardsWithSuit(int16_t suit) { HighlightMatching(this, suit, false); }

// ---------------------------------------------------------------- move counts

int16_t CGame::CountMoves() {
  int16_t moves = 0;
  // Piles are counted, not moves: a top card that could go to two places adds 1.
  for (int16_t p = 2; p < firstFoundation; p++) {
    const int16_t n = piles[p]->GetNumCards();
    int16_t toPile = 0, toIndex = 0;
    if (n > 0 && FindMoveFor(p, n, &toPile, &toIndex)) moves++;
  }
  return moves;
}

int32_t CGame::AnyMoveAvailable() { return CountMoves() > 0 ? 1 : 0; }

bool CGame::FirstMoveGoesHome() {
  for (int16_t p = 2; p < firstFoundation; p++) {
    const int16_t n = piles[p]->GetNumCards();
    int16_t toPile = 0, toIndex = 0;
    // Only the first pile in number order that has a move decides the answer.
    if (n > 0 && FindMoveFor(p, n, &toPile, &toIndex)) return toPile >= firstFoundation;
  }
  return false;
}

// ---------------------------------------------------------------- pull to top

void CGame::PullCardToTop(WIBPoint* where) {
  int16_t pile = 0, index = -1;
  FindCardAt(where, &pile, &index);
  CPile* p = GetPile(pile);
  // Index 0 is an empty pile's place and -1 means no card, so neither can be pulled.
  if (!p || index <= 0) {
    PlaySound(kNoPullSound);
    gPullCardMode = 0;
    return;
  }
  gDrawCommand.view = gOffscreen1;
  p->FlashCard(index);
  const int16_t n = p->GetNumCards();
  // Only a card with cards above it is pulled; the top card, or a lone card, gets the refusal
  // sound.
  if (n > 1 && index < n) {
    PlaySound(kPullSound);
    // The first pull while gPullMarksDeal is 0 only sets the flag; each later pull marks the deal
    // as helped and counts.
    if (gPullMarksDeal == 1) {
      helpUsed = 1;
      pullCount++;
    } else {
      gPullMarksDeal = 1;
    }
    // The pulled card goes to the top face up; the cards above it move down
    // one place and keep their faces.
    CCard* pulled = p->GetCardRecord(index);
    // Rank and suit are saved first because the loop overwrites record index.
    const int16_t rank = pulled->rank, suit = pulled->suit;
    // E.g. 5 cards, index 2: records 2..4 take the cards from 3..5, then record 5 gets the old
    // card 2.
    for (int16_t i = index; i < n; i++) {
      CCard* below = p->GetCardRecord(i);
      const CCard* above = p->GetCardRecord(static_cast<int16_t>(i + 1));
      below->Set(above->rank, above->suit, above->faceUp, 0);
    }
    p->GetCardRecord(n)->Set(rank, suit, 1, 0);
    gDrawCommand.view = gOffscreen1;
    p->Draw();
    p->RedrawBounds();
    if (gAutoPlayOption) SmartAutoPlay();
    // The undo history is cleared once the pile's order has changed outside a recorded move.
    gUndoManager.ResetAndUpdateMenu();
    gMoveMade = 1;
  } else {
    PlaySound(kNoPullSound);
  }
  // Pull mode ends after one attempt, whether or not a card moved.
  gPullCardMode = 0;
}
