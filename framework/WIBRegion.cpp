#include "framework/WIBRegion.h"

#include <glib.h>

#include "framework/Toplevel.h"

GdkGC* gRegionGC = nullptr;
GdkGC* gRegionClearGC = nullptr;
GdkGC* gRegionSetGC = nullptr;

namespace {

constexpr gint kQuarterTurn = 90 * 64;  // GDK angles are in 1/64 degree

int RectWidth(const WIBRect& r) { return r.right - r.left; }
int RectHeight(const WIBRect& r) { return r.bottom - r.top; }

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

GdkGC* NewMaskGC(GdkBitmap* bitmap, guint32 pixel) {
  GdkGC* gc = gdk_gc_new(bitmap);
  if (!gc) g_error("Failed to create mask GC.");
  GdkColor colour = {pixel, 0, 0, 0};
  gdk_gc_set_function(gc, GDK_COPY);
  gdk_gc_set_foreground(gc, &colour);
  return gc;
}

// The three shared contexts are made against the first bitmap any region
// gets and kept for the whole run.
void EnsureSharedGCs(GdkBitmap* bitmap) {
  if (gRegionGC) return;
  gRegionGC = gdk_gc_new(bitmap);
  if (!gRegionGC) g_error("Failed to create mask GC.");
  gRegionClearGC = NewMaskGC(bitmap, 0);
  gRegionSetGC = NewMaskGC(bitmap, 1);
}

GdkBitmap* NewBitmap(int width, int height) {
  GdkWindow* reference = GetReferenceWindow();
  GdkBitmap* bitmap = reference ? gdk_pixmap_new(reference, width, height, 1) : nullptr;
  if (!bitmap) g_error("Failed to create region pixmap.");
  EnsureSharedGCs(bitmap);
  return bitmap;
}

void ClearBitmap(GdkBitmap* bitmap) { gdk_draw_rectangle(bitmap, gRegionClearGC, TRUE, 0, 0, -1, -1); }

// Makes the region's bitmap at least width by height; a smaller one is
// replaced, a large enough one serves again.
void EnsureBitmap(WIBRegion* region, int width, int height) {
  if (region->mask && region->maskWidth >= width && region->maskHeight >= height) return;
  if (region->mask) g_object_unref(region->mask);
  region->mask = NewBitmap(width, height);
  region->maskWidth = width;
  region->maskHeight = height;
}

// Readies a cleared bitmap for a shape that fills rect; false (with the
// region made empty) when rect has no area.
bool StartShape(WIBRegion* region, const WIBRect& rect) {
  const int width = RectWidth(rect);
  const int height = RectHeight(rect);
  if (width <= 0 || height <= 0) {
    region->SetEmpty();
    return false;
  }
  EnsureBitmap(region, width, height);
  ClearBitmap(region->mask);
  return true;
}

// Gives the region a fresh bitmap of exactly width by height and answers the
// old one (which the caller releases after copying from it).
GdkBitmap* ReplaceBitmap(WIBRegion* region, int width, int height) {
  GdkBitmap* old = region->mask;
  region->mask = NewBitmap(width, height);
  region->maskWidth = width;
  region->maskHeight = height;
  return old;
}

void Combine(GdkBitmap* destination, int destinationH, int destinationV, GdkBitmap* source, int sourceH,
             int sourceV, int width, int height, GdkFunction function) {
  gdk_gc_set_function(gRegionGC, function);
  gdk_draw_drawable(destination, gRegionGC, source, sourceH, sourceV, destinationH, destinationV, width, height);
}

bool HasPixels(const WIBRegion* region) { return region && !region->IsEmpty() && region->mask; }

// A region that holds no pixel but is not empty: 1 by 1 at (h, v), cleared.
// Installed as a clip it hides everything, where an empty region clips
// nothing.
void MakeNothingInside(WIBRegion* region, int16_t h, int16_t v) {
  EnsureBitmap(region, 1, 1);
  ClearBitmap(region->mask);
  region->bounds = WIBRect{v, h, static_cast<int16_t>(v + 1), static_cast<int16_t>(h + 1)};
}

}  // namespace

WIBRegion::WIBRegion() : mask(nullptr), maskWidth(0), maskHeight(0), bounds{0, 0, 0, 0} {}

WIBRegion::~WIBRegion() {
  if (mask) g_object_unref(mask);
}

void WIBRegion::ClearBounds() { bounds = WIBRect{0, 0, 0, 0}; }

WIBRect WIBRegion::SetEmpty() {
  ClearBounds();
  return bounds;
}

void WIBRegion::Set(const WIBRect& rect) {
  if (!StartShape(this, rect)) return;
  gdk_draw_rectangle(mask, gRegionSetGC, TRUE, 0, 0, RectWidth(rect), RectHeight(rect));
  bounds = rect;
}

void WIBRegion::Set(const WIBRoundRect& roundRect) {
  const WIBRect& rect = roundRect.rect;
  if (!StartShape(this, rect)) return;
  const int width = RectWidth(rect);
  const int height = RectHeight(rect);
  const int ovalWidth = roundRect.ovalWidth;
  const int ovalHeight = roundRect.ovalHeight;
  if (ovalWidth > 0 && ovalHeight > 0) {
    const struct {
      int h, v, angle;
    } corners[4] = {{width - ovalWidth - 1, 0, 0},
                    {0, 0, kQuarterTurn},
                    {0, height - ovalHeight - 1, 2 * kQuarterTurn},
                    {width - ovalWidth - 1, height - ovalHeight - 1, 3 * kQuarterTurn}};
    for (const auto& corner : corners) {
      gdk_draw_arc(mask, gRegionSetGC, FALSE, corner.h, corner.v, ovalWidth, ovalHeight, corner.angle, kQuarterTurn);
      gdk_draw_arc(mask, gRegionSetGC, TRUE, corner.h, corner.v, ovalWidth, ovalHeight, corner.angle, kQuarterTurn);
    }
  }
  // The straight parts: a tall band between the corner columns and a wide
  // band between the corner rows.  (GDK reads a negative size as "the whole
  // drawable", so bands that vanish are skipped.)
  if (width - ovalWidth > 0) gdk_draw_rectangle(mask, gRegionSetGC, TRUE, ovalWidth / 2, 0, width - ovalWidth, height);
  if (height - ovalHeight > 0) gdk_draw_rectangle(mask, gRegionSetGC, TRUE, 0, ovalHeight / 2, width, height - ovalHeight);
  bounds = rect;
}

void WIBRegion::Set(const WIBRegion* region) {
  if (region == this) return;
  if (!HasPixels(region) || RectHeight(region->bounds) <= 0) {
    SetEmpty();
    return;
  }
  const int width = RectWidth(region->bounds);
  const int height = RectHeight(region->bounds);
  EnsureBitmap(this, width, height);
  ClearBitmap(mask);
  Combine(mask, 0, 0, region->mask, 0, 0, width, height, GDK_COPY);
  bounds = region->bounds;
}

void WIBRegion::Offset(int16_t dh, int16_t dv) {
  if (!mask) return;
  bounds.left = static_cast<int16_t>(bounds.left + dh);
  bounds.right = static_cast<int16_t>(bounds.right + dh);
  bounds.top = static_cast<int16_t>(bounds.top + dv);
  bounds.bottom = static_cast<int16_t>(bounds.bottom + dv);
}

void WIBRegion::MoveTo(int16_t h, int16_t v) {
  Offset(static_cast<int16_t>(h - bounds.left), static_cast<int16_t>(v - bounds.top));
}

void WIBRegion::Stipple() {
  if (!HasPixels(this)) return;
  static const gchar kStippleBits[] = {0x01, 0x02};  // (0, 0) and (1, 1) set
  GdkBitmap* stipple = gdk_bitmap_create_from_data(mask, kStippleBits, 2, 2);
  GdkGCValues saved;
  gdk_gc_get_values(gRegionGC, &saved);
  // The stippled fill paints foreground pixel 0 where the stipple is set, so
  // every pixel with even column plus row is cleared and the others keep
  // their value.
  gdk_gc_set_function(gRegionGC, GDK_COPY);
  gdk_gc_set_stipple(gRegionGC, stipple);
  gdk_gc_set_fill(gRegionGC, GDK_STIPPLED);
  gdk_draw_rectangle(mask, gRegionGC, TRUE, 0, 0, RectWidth(bounds), RectHeight(bounds));
  gdk_gc_set_fill(gRegionGC, saved.fill);
  g_object_unref(stipple);
}

void WIBRegion::Union(const WIBRegion* other) {
  if (!HasPixels(other) || other == this) return;
  if (!HasPixels(this)) {
    Set(other);
    return;
  }
  WIBRect united = bounds;
  united.Union(other->bounds);
  if (!SameRect(united, bounds)) {
    GdkBitmap* old = ReplaceBitmap(this, RectWidth(united), RectHeight(united));
    ClearBitmap(mask);
    Combine(mask, bounds.left - united.left, bounds.top - united.top, old, 0, 0, RectWidth(bounds),
            RectHeight(bounds), GDK_COPY);
    g_object_unref(old);
  }
  Combine(mask, other->bounds.left - united.left, other->bounds.top - united.top, other->mask, 0, 0,
          RectWidth(other->bounds), RectHeight(other->bounds), GDK_OR);
  bounds = united;
}

void WIBRegion::Sect(const WIBRegion* other, WIBRegion* destination) {
  if (destination == this) destination = nullptr;
  WIBRegion* result = destination ? destination : this;
  if (!HasPixels(this) || !HasPixels(other)) {
    result->SetEmpty();
    return;
  }
  if (destination && destination == other) {
    // The result would overwrite an operand: work in a scratch region.
    WIBRegion scratch;
    Sect(other, &scratch);
    destination->Set(&scratch);
    return;
  }
  WIBRect overlap = bounds;
  overlap.Sect(other->bounds);
  const int width = RectWidth(overlap);
  const int height = RectHeight(overlap);
  if (width <= 0 || height <= 0) {
    MakeNothingInside(result, bounds.left, bounds.top);
    return;
  }
  const int otherH = overlap.left - other->bounds.left;
  const int otherV = overlap.top - other->bounds.top;
  if (!destination && SameRect(overlap, bounds)) {
    // This region lies inside the other's bounds: AND in place.
    Combine(mask, 0, 0, other->mask, otherH, otherV, width, height, GDK_AND);
    return;
  }
  GdkBitmap* source = mask;
  GdkBitmap* setAside = nullptr;
  if (destination) {
    EnsureBitmap(destination, width, height);
    ClearBitmap(destination->mask);
  } else {
    setAside = ReplaceBitmap(this, width, height);
  }
  Combine(result->mask, 0, 0, source, overlap.left - bounds.left, overlap.top - bounds.top, width, height,
          GDK_COPY);
  if (setAside) g_object_unref(setAside);
  Combine(result->mask, 0, 0, other->mask, otherH, otherV, width, height, GDK_AND);
  result->bounds = overlap;
}

void WIBRegion::Diff(const WIBRegion* other) {
  if (!HasPixels(this) || !HasPixels(other)) return;
  WIBRect overlap = bounds;
  overlap.Sect(other->bounds);
  const int width = RectWidth(overlap);
  const int height = RectHeight(overlap);
  if (width <= 0 || height <= 0) return;
  Combine(mask, overlap.left - bounds.left, overlap.top - bounds.top, other->mask, overlap.left - other->bounds.left,
          overlap.top - other->bounds.top, width, height, GDK_AND_INVERT);
}
