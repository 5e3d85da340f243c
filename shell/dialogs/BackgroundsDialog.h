// The backgrounds dialog.
#pragma once

// Lets the player choose the table's background.
void ShowBackgroundDialog();
