// Polygons: a growing array of points with the bounding box of the points
// added so far (the box starts at zero, so it always holds the origin).
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

// One polygon corner, horizontal first.
struct WIBPolyPoint {
  int16_t x;
  int16_t y;
};

class WIBPoly {
 public:
  WIBPoly();
  ~WIBPoly();
  WIBPoly(const WIBPoly&) = delete;
  WIBPoly& operator=(const WIBPoly&) = delete;

  // Appends (h, v); a full array grows by 100 points.
  void AddPoint(int16_t h, int16_t v);

  WIBPolyPoint* points;  // owned
  int32_t count;         // points in use
  int32_t capacity;      // points the array holds, 20 at construction
  WIBRect bounds;        // zero at construction, widened by every point
};
