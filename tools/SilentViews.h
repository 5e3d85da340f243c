// Table buffers and a main window that take every draw command and draw
// nothing, resetting the command as the real ones do: the game's moves run
// as in the program, without a display (the tools, the benchmarks and the
// headless tests).
#pragma once

#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "shell/QELWindow.h"

class SilentOffscreen : public QELOffscreen {
 public:
  void DoDraw() override {
    gDrawCommand.mode = 0;
    gDrawCommand.variant = 2;
  }
};

class SilentWindow : public QELWindow {
 public:
  void DoDraw() override { gDrawCommand.mode = 0; }
};
