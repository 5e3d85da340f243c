// The choice of the main window's mouse cursor.
#pragma once

// The closed hand of a card being taken.
void SetGrabCursor();

// Advances the busy cursor one frame during a long rendering.
void SpinBusyCursor();

// The open hand over the table.
void SetHandCursor();
