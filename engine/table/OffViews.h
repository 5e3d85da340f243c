// The set of off-screen views of the table: made at a window size (lowering
// the size while they do not fit), rendered, freed, and the complete table
// redrawn into gOffscreen1.
#pragma once

#include <cstdint>

// Frees the views and makes all eight at the current window size; while one
// cannot be made the size code drops by one and everything is tried again.
// An error code left set by earlier work is cleared first.  Answers 0; when
// even size 1 does not fit, the program ends with a fatal error (after a
// beep) rather than go on with views that were never made.
int16_t AllocateOffViews();
// Releases every off-view that exists and nulls its global.
void FreeOffViews();
// Renders the views that are not rendered yet, erases both table buffers to
// the background with the whole buffer as their clip, and renders the card
// back again.  Answers 0.
int16_t RedrawOffViews();
// RedrawOffViews, then (with a game) the whole table into gOffscreen1, the
// draw command left as mode 1 over the main window's frame for the caller to
// perform.  Answers 0.
int16_t RedrawTable();
