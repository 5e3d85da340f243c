// The main window's calls into the current game: mouse presses, drags and
// releases, the pointer shape and the score box.  Without a game they do
// nothing.
#pragma once

#include "framework/WIBRect.h"

void GameHandleMouseDown(WIBPoint point);
void GamePullCardToTop(WIBPoint point);
void GameTrackCardDrag(WIBPoint point);
void GameEndCardDrag(WIBPoint point);
void GameTrackCardsDrag(WIBPoint point);
void GameEndCardsDrag(WIBPoint point);
void GameEndDragRefused();
void GameDragEndHook();
void GameAdjustCursor(WIBPoint point);
void GameDrawScoreBox();
void GameUpdateScore();
