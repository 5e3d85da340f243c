// 1-bit mask regions, built and combined on the X server.
//
// A region is a depth-1 bitmap (1 = inside) placed at its bounds' top-left
// corner in the coordinates of the view it clips.  The bitmap is reused while
// it is large enough, so it may be larger than the bounds; its pixels beyond
// the bounds are 0.
//
// Meaning of an empty region (width 0):
//  - in region arithmetic it holds no pixels: union with it changes nothing,
//    intersection with it is empty, difference with it changes nothing;
//  - installed as a view's clip it clips nothing (the view draws
//    everywhere).  A view whose clip was never set therefore draws
//    unclipped.
// Two non-empty regions that do not overlap intersect to a region that holds
// no pixels but is not empty, so that a clip made from it hides everything.
//
// Constructing a region touches no GDK; the first region that gets a bitmap
// needs an open display.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "framework/WIBPoly.h"
#include "framework/WIBRect.h"

// The shared contexts of every region bitmap, made on first need.
extern GdkGC* gRegionGC;       // function set by each combining operation
extern GdkGC* gRegionClearGC;  // copy, foreground pixel 0
extern GdkGC* gRegionSetGC;    // copy, foreground pixel 1

class WIBRegion {
 public:
  WIBRegion();
  ~WIBRegion();
  WIBRegion(const WIBRegion&) = delete;
  WIBRegion& operator=(const WIBRegion&) = delete;

  bool IsEmpty() const { return bounds.right - bounds.left <= 0; }

  // Zero the bounds; the bitmap stays for reuse.
  void ClearBounds();
  WIBRect SetEmpty();

  void Set(const WIBRect& rect);
  void Set(const WIBRoundRect& roundRect);
  void Set(const WIBRegion* region);

  // Moves a region that has a bitmap (16-bit wrap-around).
  void Offset(int16_t dh, int16_t dv);
  // Moves the region so that its top-left corner is (h, v).
  void MoveTo(int16_t h, int16_t v);

  // Clears every pixel whose column plus row (from the bitmap's top-left) is
  // even: a 50 % pattern of what was inside.
  void Stipple();

  // Pixel-wise union, intersection and difference.  Sect writes the result
  // into destination when one is given (this region is left as it is), else
  // into this region.
  void Union(const WIBRegion* other);
  void Sect(const WIBRegion* other, WIBRegion* destination);
  void Diff(const WIBRegion* other);

  GdkBitmap* mask;     // owned; null until first needed
  int32_t maskWidth;   // size of the allocated bitmap
  int32_t maskHeight;
  WIBRect bounds;      // extent in the clipped view's coordinates
};
