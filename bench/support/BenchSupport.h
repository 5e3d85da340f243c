// Pieces the benchmarks share: the source tree's data folder, a wait for
// the X server, and table buffers and a main window that draw nothing.
#pragma once

#include <string>

#include "engine/table/QELOffscreen.h"
#include "shell/QELApp.h"
#include "shell/QELWindow.h"

namespace qelbench {

// The data folder of the source tree (QEL.txt, pixmaps, sounds).
std::string DataFolder();

// Waits until the X server has done everything asked of it.
void Sync();

// The program started once, as main starts it, up to the first deal on the
// screen (the tick is not running); null without a display or when the
// window is not at size 7.
QELApp* StartedProgram();

// A table buffer that takes every draw command and draws nothing, resetting
// the command as a real buffer does.
class SilentOffscreen : public QELOffscreen {
 public:
  void DoDraw() override;
};

// A main window that takes every draw command and draws nothing.
class SilentWindow : public QELWindow {
 public:
  void DoDraw() override;
};

}  // namespace qelbench
