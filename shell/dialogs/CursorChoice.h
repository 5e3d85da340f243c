// The choice of the main window's mouse cursor.
#pragma once

// The closed hand of a card being taken.
void SetGrabCursor();
