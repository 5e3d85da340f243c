// The real program under X for the tests that start it: a display of the
// test process's own, the program started and stopped, its window found and
// photographed with the command-line X tools (xdotool, ImageMagick import).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qeltest {

// A display of this test process's own.  Tests that read the main window's
// pixels back need a window nothing covers; with every test program of the
// suite running at once on one display, windows of other tests (and of the
// programs they start) would lie on top of ours.
//
// Starts an Xvfb of 1600 x 1200 at 24 bits (once per process; it ends with
// the process), waits until it has taken a display, and points DISPLAY at
// it.  Answers false when no Xvfb is installed; DISPLAY is left as it was
// then.  An Xvfb that is installed but takes no display fails the test and
// unsets DISPLAY: no test falls back on the display the others share.
bool UsePrivateDisplay();

// For the tests that drive the program with xdotool: chooses the display
// (UsePrivateDisplay, else $DISPLAY) and answers why such a test cannot run
// here ("no X display", "no xdotool"), or "" when it can.
std::string MissingXdotoolDisplay();

// The display's pointer driven from this process through the XTest
// extension, as a player's mouse drives it (and as xdotool would, without a
// process per step).  Positions are screen coordinates; each call has reached
// the server when it returns.  False when the display or the extension is
// missing.
bool MovePointer(int x, int y);
bool PressPointerButton(int button);
bool ReleasePointerButton(int button);

// Clicks the middle of the first shown top-level window of process pid other
// than `besides` (the picture the program shows when it quits, say), once
// one appears within timeoutMs while the process runs.  False when none
// appeared.
bool ClickOtherWindow(pid_t pid, unsigned long besides, int timeoutMs);

// How long an outside tool a test runs (xdotool, import, the records tool)
// may take before it is stopped: a tool that waits for what never comes
// (import given no window waits for a click) then fails instead of holding
// the test.
constexpr int kToolSeconds = 20;

// Runs a command line whose first word is an outside tool (its arguments and
// redirections following), stopped after kToolSeconds.  A failure says
// whether the tool failed or ran out of time.
::testing::AssertionResult RunTool(const std::string& command);

// What such a command line writes to its standard output, the tool stopped
// after kToolSeconds.
std::string CommandOutput(const std::string& command);

// Starts the built program from its game folder (where it finds its data)
// with silent sound and the given arguments; answers its process id, or -1
// when it could not fork.
pid_t StartProgram(const std::vector<std::string>& args = {});
// As StartProgram, the program run by another one: the command `wrapper`
// (found on PATH) with its arguments, then the program and its own.  The
// two run in a process group of their own, whose id is the answer.
pid_t StartProgramUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args = {});
// Ends a program StartProgram or StartProgramUnder started (nothing when
// pid <= 0): asked with TERM, it and its group (a wrapper's) are killed when
// they have not ended within ten seconds.  False when they had to be killed.
// Started programs are killed too when the test process ends.
bool StopProgram(pid_t pid);

// Asks a top-level window to close as its title bar's close box does (the
// WM_DELETE_WINDOW message).  False when the display could not be opened.
bool RequestWindowClose(unsigned long window);

// The first mapped top-level window that process pid made (by its
// _NET_WM_PID) whose title begins with titlePrefix (any title when empty),
// as an X window id.  Looks again every few milliseconds until one appears,
// timeoutMs have passed (it looks at least once) or keepWaiting, when given,
// answers false; 0 when none was found.  A title is matched by its
// beginning because the program's grows with the first deal.
unsigned long WaitForVisibleWindow(pid_t pid, const std::string& titlePrefix, int timeoutMs,
                                   const std::function<bool()>& keepWaiting = {});

// As WaitForVisibleWindow, passing over dialog windows (the splash window
// shown while the program starts, the pop-ups): the program's main window.
unsigned long WaitForMainWindow(pid_t pid, const std::string& titlePrefix, int timeoutMs,
                                const std::function<bool()>& keepWaiting = {});

// Waits until the program has handled every X event sent to it before this
// call (its input, say) and the drawing that caused has reached the screen:
// the program's idle ping (shell/IdlePing.h), sent to its main window.
// False when no answer came within timeoutMs.
bool WaitUntilIdle(unsigned long window, int timeoutMs = 60000);

// The window's title ("" when it has none or is gone).
std::string WindowTitle(unsigned long window);
// Waits until the window's title contains part; false after timeoutMs.
bool WaitForTitle(unsigned long window, const std::string& part, int timeoutMs = 60000);
// Waits until the first deal is on the table: the title names it, and the
// program has finished dealing.  False after half a minute.
bool WaitForFirstDeal(unsigned long window);

// Writes the window's pixels to path as a binary PPM of depth 8.  False
// for no window ("" or "0": import would wait for a click to choose one).
bool ShootWindow(const std::string& window, const std::string& path);
// The window's pixels as a binary PPM (through path), with the toolbar's
// corner blacked out: the give-up button rightly stays once a move was made,
// also after every move is undone.  Empty when the shot failed.
std::string ShootTableWithoutToolbar(const std::string& window, const std::string& path);
// A binary PPM with the area of the given size at (left, top) painted black
// (as far as it lies inside the picture).
std::string WithAreaBlackened(std::string pixels, int left, int top, int width, int height);

}  // namespace qeltest
