/*
 * Polygons keep their points in a heap array that grows by a fixed step, widening the bounds with
 * each point.
 */
#include "framework/WIBPoly.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t kInitialCapacity = 20;
constexpr int32_t kGrowth = 100;
}  // namespace

WIBPoly::WIBPoly()
    : points(new WIBPolyPoint[kInitialCapacity]), count(0), capacity(kInitialCapacity), bounds{0, 0, 0, 0} {}

WIBPoly::~WIBPoly() { delete[] points; }

void WIBPoly::AddPoint(int16_t h, int16_t v) {
  // The 21st point copies the 20 used points into an array of 120.
  if (count == capacity) {
    WIBPolyPoint* grown = new WIBPolyPoint[capacity + kGrowth];
    std::memcpy(grown, points, sizeof(WIBPolyPoint) * count);
    delete[] points;
    points = grown;
    capacity += kGrowth;
  }
  points[count] = WIBPolyPoint{h, v};
  bounds.left = std::min(bounds.left, h);
  bounds.right = std::max(bounds.right, h);
  bounds.top = std::min(bounds.top, v);
  bounds.bottom = std::max(bounds.bottom, v);
  ++count;
}
