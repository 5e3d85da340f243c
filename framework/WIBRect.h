// Geometry value types: rectangles, points and rounded rectangles.
//
// A rectangle covers columns left .. right-1 and rows top .. bottom-1, so its
// width is right - left and its height bottom - top.  All coordinates are
// signed 16-bit; the types are plain 8-byte (or 12-byte) records copied by
// value.
#pragma once

#include <cstdint>

struct WIBRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;

  int16_t Width() const { return static_cast<int16_t>(right - left); }
  int16_t Height() const { return static_cast<int16_t>(bottom - top); }

  // Grows this rectangle to the smallest one holding both (signed min/max on
  // each side).  A zero rectangle takes part like any other.
  void Union(const WIBRect& other);

  // Shrinks this rectangle to the overlap.  Rectangles that do not overlap
  // leave bottom < top or right < left; callers test width and height.
  void Sect(const WIBRect& other);
};

struct WIBPoint {
  int16_t v;  // vertical
  int16_t h;  // horizontal
};

// A rectangle whose corners are rounded by the quarters of an ellipse of
// ovalWidth by ovalHeight pixels.
struct WIBRoundRect {
  WIBRect rect;
  int16_t ovalHeight;
  int16_t ovalWidth;
};

static_assert(sizeof(WIBRect) == 8, "WIBRect is four 16-bit coordinates");
static_assert(sizeof(WIBPoint) == 4, "WIBPoint is two 16-bit coordinates");
static_assert(sizeof(WIBRoundRect) == 12, "WIBRoundRect is a rectangle and two corner sizes");
