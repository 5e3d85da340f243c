// The music dialog.
#pragma once

#include <cstdint>

// 1 while the music dialog is open (it keeps the music going itself).
extern uint8_t gMusicDialogOpen;

// Lets the player edit the playlist and the music settings.
void ShowMusicDialog();
