// The main window's calls into the current game: mouse presses, drags and
// releases, the pointer shape and the score box.  Without a game they do
// nothing.
#include "engine/CGame.h"
#include "engine/GameWindowHooks.h"

void GameHandleMouseDown(WIBPoint point) {
  if (gGame) gGame->HandleMouseDown(&point);
}

void GamePullCardToTop(WIBPoint point) {
  if (gGame) gGame->PullCardToTop(&point);
}

void GameTrackCardDrag(WIBPoint) {
  if (gGame) gGame->TrackCardDrag();
}

void GameEndCardDrag(WIBPoint) {
  if (gGame) gGame->EndCardDrag();
}

void GameTrackCardsDrag(WIBPoint) {
  if (gGame) gGame->TrackCardsDrag();
}

void GameEndCardsDrag(WIBPoint) {
  if (gGame) gGame->EndCardsDrag();
}

void GameEndDragRefused() {
  if (gGame) gGame->EndDragRefused();
}

void GameDragEndHook() {
  if (gGame) gGame->DragEndHook();
}

void GameAdjustCursor(WIBPoint point) {
  if (gGame) gGame->AdjustCursor(&point);
}

void GameDrawScoreBox() {
  if (gGame) gGame->DrawScoreBox();
}

void GameUpdateScore() {
  if (gGame) gGame->UpdateScore();
}
