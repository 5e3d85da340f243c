// A display of this test process's own.  Tests that read the main window's
// pixels back need a window nothing covers; with every test program of the
// suite running at once on one display, windows of other tests (and of the
// programs they start) would lie on top of ours.
#pragma once

namespace windowtest {

// Starts an Xvfb of 1600 x 1200 at 24 bits (once per process; it ends with
// the process) and points DISPLAY at it.  Answers false when no Xvfb could be
// started; DISPLAY is left as it was then.
bool UsePrivateDisplay();

}  // namespace windowtest
