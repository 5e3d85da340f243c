// The pictures of the twenty mouse cursors (drawn in tools/make_cursors.py).
#pragma once

#include <cstdint>

enum : int { kCursorCount = 20, kCursorSize = 32, kCursorBitmapBytes = 128 };

// Colour of a cursor's lit pixels; the rest of the masked area is black.
enum CursorColour : uint8_t { kWhite, kRed };

struct CursorBitmap {
  uint8_t source[kCursorBitmapBytes];  // 1 = foreground colour, 0 = background
  uint8_t mask[kCursorBitmapBytes];    // 1 = shown, 0 = transparent
  int32_t hotX, hotY;
  CursorColour foreground;
};

extern const CursorBitmap kCursorBitmaps[kCursorCount];
