// What the table's background view asks of the background catalogue, which
// the shell keeps: the selection of the current player's background and the
// entry it made current.
#pragma once

#include <cstdint>

// The entry to paint: its list's kind (1 pattern, 2 gradient, 3 picture),
// the pixmap or gradient string number, and the file to load (null when the
// picture is the pixmap resID).
struct CurrentBackground {
  int16_t kind;
  int16_t resID;
  const char* path;
};

// Selects the current player's background setting (the new player's when no
// player is current); 0 on success.
int32_t SelectPlayerBackground();
// Replaces the player's setting with the default background.
void SetPlayerBackgroundToDefault();
// The name of the player's setting, for notes.
const char* PlayerBackgroundName();
// The entry the last selection made current; false when there is none.
bool GetCurrentBackground(CurrentBackground* entry);
// Told after each painting of the background.
void BackgroundPainted();

// The alert the next ShowPendingAlert shows (0: none).
extern int16_t gPendingAlertID;
