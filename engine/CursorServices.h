// The main window's cursor shapes the engine sets; the shell's cursor
// choice implements them.
#pragma once

// The arrow (or the option's normal cursor).
void SetNormalCursor();
// The open hand over the table.
void SetHandCursor();
// The closed hand of a card being taken.
void SetGrabCursor();
// Advances the busy cursor one frame during a long rendering.
void SpinBusyCursor();
