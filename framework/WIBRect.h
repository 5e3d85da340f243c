// Rectangles of the table: four signed 16-bit coordinates; bottom and right
// are exclusive.
#pragma once

#include <cstdint>

struct WIBRect {
  int16_t top, left, bottom, right;
  static void Union(WIBRect& a, const WIBRect& b);
  static void Sect(WIBRect& a, const WIBRect& b);
};
