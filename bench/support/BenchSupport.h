// Pieces the benchmarks share: the source tree's data folder, a folder of
// their own for files, a wait for the X server, and the started program.
#pragma once

#include <string>

#include "shell/QELApp.h"

namespace qelbench {

// The data folder of the source tree (QEL.txt, pixmaps, sounds).
std::string DataFolder();

// The benchmark's own temporary folder, made at the first call and removed
// with what it holds when the benchmark ends.
std::string TempFolder();

// Waits until the X server has done everything asked of it.
void Sync();

// The program started once, as main starts it, up to the first deal on the
// screen (the tick is not running); null without a display or when the
// window is not at size 7.
QELApp* StartedProgram();

}  // namespace qelbench
