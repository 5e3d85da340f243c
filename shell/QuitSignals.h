// SIGTERM and SIGINT (a logout, Control+C in the terminal) end the program
// as the Quit command does, without its picture: the game is saved, then
// the program exits.  The work is done from the main loop, never inside the
// signal handler.  SIGHUP and SIGQUIT keep their crash report.
#pragma once

// Takes over the two signals.  Called once, before the start-up.
void InstallQuitSignals();

// The start-up is through and the main loop is about to run.  A quit asked
// for earlier ends each dialog of the start-up as if cancelled, and takes
// effect from here on.
void StartupIsThrough();

// True once one of them came: a modal dialog or pop-up then no longer waits
// for the player, and ends as if cancelled.
bool QuitRequested();
