// What the piles use from the rest of the program: the draw command and the
// table buffers, card drawing, the window's sizes, the clock and random
// numbers, sounds, cursors and the player's options.
#pragma once

#include "engine/CursorServices.h"
#include "engine/MainWindowServices.h"
#include "engine/NewGame.h"
#include "engine/PlayerServices.h"
#include "engine/SoundServices.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/Random.h"
#include "framework/SystemServices.h"
#include "framework/View.h"

// Executes the draw command in its current target view.
inline void UpdateTarget() {
  if (gDrawCommand.view) gDrawCommand.view->Update();
}

// Executes the draw command (a copy from a table buffer) on the screen.
inline void UpdateScreen() {
  if (gMainWindow) gMainWindow->Update();
}
