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

// Idle callback scheduled by the main window's first expose: deals the first
// game and connects the key and mouse-button handlers.  Runs once.
gboolean StartEventHandling(gpointer data);
