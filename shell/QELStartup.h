// Application start-up: from a freshly created main window to the first deal
// on the table.
#pragma once

#include <glib.h>

// Creates the main window and runs the start-up sequence; the window is
// shown when it returns (the work of the application object's start-up).
void StartupMainWindow();

// The start-up sequence, once, right after CreateMainWindow: sizes, places,
// titles and fills the main window, makes the table buffers and cursors,
// paints the table and shows the window.
void InitApplication();

// Decides where the pictures and sounds come from: the data folder, or a
// mounted game CD when the data folder lacks them or the player asks for
// it.  Returns only when the program can go on; otherwise ends the process.
void FindGameCD();
// True when the data folder's sounds/ or pixmaps/ folder is missing.
bool LocalDataMissing();
// Gives the main window the icon of picture 700 (a note on the standard
// output when it cannot be loaded).
void SetWindowIcon();

#include "shell/AppTimer.h"  // gAppTimer, the 50 ms tick

// Idle callback scheduled by the main window's first expose: deals the first
// game and connects the key and mouse-button handlers.  Runs once.
gboolean StartEventHandling(gpointer data);
