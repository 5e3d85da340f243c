// The display dialog.
#pragma once

// Lets the player choose the window size and the display options.
void ShowDisplayDialog();
