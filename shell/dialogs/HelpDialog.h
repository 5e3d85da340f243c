// The help dialog.
#pragma once

// Shows how to play the current game type.
void ShowHelp();
