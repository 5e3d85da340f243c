// The choice of the main window's mouse cursor, from the player's
// hand-cursor option and the game's click mode.
#pragma once

#include <cstdint>

// Cursor numbers of the cursor set.
enum : int16_t {
  kCursorBusyFirst = 1,  // 1-8: the busy cursor's frames
  kCursorNormalOption = 9,
  kCursorHand = 10,
  kCursorGrab = 11,
  kCursorPullHand = 12,
  kCursorPullGrab = 13,
  kCursorHandOption = 14,
  kCursorGrabOption = 15,
  kCursorPullHandOption = 16,
  kCursorPullGrabOption = 17,
  kCursorPullDone = 18,
  kCursorPullDoneOption = 19,
};

// The arrow (cursor 9 with the hand-cursor option).
void SetNormalCursor();
// The open hand over the table.
void SetHandCursor();
// The closed hand of a card being taken.
void SetGrabCursor();
// Advances the busy cursor one frame during a long rendering: frames 2, 3,
// ..., 8, 1, 2, ... from the first call.
void SpinBusyCursor();
