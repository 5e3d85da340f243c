// The program's 50 ms tick, which runs the application's idle work.  The
// display dialog takes it away while the window changes size.
#pragma once

#include <glib.h>

// The tick's source id (0 while it is not installed).
extern guint gAppTimer;
// The tick: the application's idle work.  Always TRUE (it stays installed).
gboolean AppIdleTimer(gpointer data);
