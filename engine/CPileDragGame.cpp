/*
 * Counts and hints the face-up cards of the play piles (pile 2 up to the pile before
 * firstFoundation) that FindMoveFor finds a destination for, scanning each pile from its bottom
 * card up.
 */
#include "engine/CPileDragGame.h"

#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/RuleHelpers.h"

int16_t CPileDragGame::CountMoves() {
  int16_t moves = 0;
  for (int16_t p = 2; p < firstFoundation; p++) {
    for (int16_t i = 1; i <= piles[p]->GetNumCards(); i++) {
      int16_t toPile = 0, toIndex = 0;
      if (piles[p]->IsCardFaceUp(i) == 1 && FindMoveFor(p, i, &toPile, &toIndex)) moves++;
    }
  }
  return moves;
}

void CPileDragGame::ShowHints() {
  for (int16_t p = 2; p < firstFoundation; p++) {
    for (int16_t i = 1; i <= piles[p]->GetNumCards(); i++) {
      int16_t toPile = 0, toIndex = 0;
      if (piles[p]->IsCardFaceUp(i) == 1 && FindMoveFor(p, i, &toPile, &toIndex))
        gHiliteList.Add(p, i, HintKindFor(this, toPile, toIndex));
    }
  }
  gHiliteList.HiliteAll();
}
