/*
 * Combines rectangles one side at a time with signed min and max.
 */
#include "framework/WIBRect.h"

#include <algorithm>

void WIBRect::Union(const WIBRect& other) {
  top = std::min(top, other.top);
  left = std::min(left, other.left);
  bottom = std::max(bottom, other.bottom);
  right = std::max(right, other.right);
}

// Left 0..10 with 20..30 gives left 20 and right 10.
void WIBRect::Sect(const WIBRect& other) {
  top = std::max(top, other.top);
  left = std::max(left, other.left);
  bottom = std::min(bottom, other.bottom);
  right = std::min(right, other.right);
}
