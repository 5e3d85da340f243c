#include "framework/WIBRegion.h"

GdkGC* gRegionGC = nullptr;
GdkGC* gRegionClearGC = nullptr;
GdkGC* gRegionSetGC = nullptr;

WIBRegion::WIBRegion() : mask(nullptr), maskWidth(0), maskHeight(0), bounds{0, 0, 0, 0} {}
WIBRegion::~WIBRegion() {
  if (mask) g_object_unref(mask);
}
void WIBRegion::ClearBounds() { bounds = WIBRect{0, 0, 0, 0}; }
WIBRect WIBRegion::SetEmpty() {
  ClearBounds();
  return bounds;
}
void WIBRegion::Set(const WIBRect&) {}
void WIBRegion::Set(const WIBRoundRect&) {}
void WIBRegion::Set(const WIBRegion*) {}
void WIBRegion::Offset(int16_t, int16_t) {}
void WIBRegion::MoveTo(int16_t, int16_t) {}
void WIBRegion::Stipple() {}
void WIBRegion::Union(const WIBRegion*) {}
void WIBRegion::Sect(const WIBRegion*, WIBRegion*) {}
void WIBRegion::Diff(const WIBRegion*) {}
