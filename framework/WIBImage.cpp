#include "framework/WIBImage.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/ErrorCode.h"
#include "framework/PictureCache.h"
#include "framework/ResourcePath.h"
#include "framework/Toplevel.h"

// ---------------------------------------------------------------- patterns

WIBPattern::WIBPattern() : isPixmap(0), red(0), green(0), blue(0), pixmap(nullptr) {}

WIBPattern::~WIBPattern() { Clear(); }

void WIBPattern::Clear() {
  if (isPixmap) {
    if (pixmap) g_object_unref(pixmap);
    isPixmap = 0;
    pixmap = nullptr;
  } else {
    red = green = blue = 0;
  }
}

namespace {
void SetPreset(WIBPattern* pattern, uint16_t value) {
  pattern->Clear();
  pattern->red = pattern->green = pattern->blue = value;
}
}  // namespace

void WIBPattern::SetWhite() { SetPreset(this, 255); }
void WIBPattern::SetBlack() { SetPreset(this, 0); }
void WIBPattern::SetGrey150() { SetPreset(this, 150); }
void WIBPattern::SetGrey200() { SetPreset(this, 200); }
void WIBPattern::SetGrey225() { SetPreset(this, 225); }

void WIBPattern::LoadPixmap(int32_t id) {
  std::string path;
  const CachedPicture* picture = GetCachedPicture(id, &path);
  Clear();
  if (picture) pixmap = static_cast<GdkPixmap*>(g_object_ref(picture->pixmap));
  if (pixmap) {
    isPixmap = 1;
  } else {
    DebugPrintf("Pattern pixmap image %s could not be allocated.", path.c_str());
  }
}

// ------------------------------------------------------------------ images

WIBImage::WIBImage() : pixmap(nullptr), gc(nullptr), mask(nullptr), bounds{0, 0, 0, 0}, allocated(0) {}

WIBImage::~WIBImage() { FreeBits(); }

void WIBImage::SetBounds(int16_t width, int16_t height) { bounds = WIBRect{0, 0, height, width}; }

int32_t WIBImage::AllocateBits() {
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  FreeBits();
  GdkWindow* reference = GetReferenceWindow();
  if (width > 0 && height > 0 && reference) {
    // The server refuses a pixmap it has no memory for with an error event,
    // not with a null answer: trap it, so that a caller can retry smaller.
    gdk_error_trap_push();
    pixmap = gdk_pixmap_new(reference, width, height, -1);
    if (pixmap) gc = gdk_gc_new(pixmap);
    gdk_flush();
    const bool failed = gdk_error_trap_pop() != 0 || !pixmap || !gc;
    if (!failed) {
      gdk_drawable_set_colormap(pixmap, GetReferenceColormap());
      allocated = 1;
      return 0;
    }
    if (gc) g_object_unref(gc);
    if (pixmap) g_object_unref(pixmap);
    gc = nullptr;
    pixmap = nullptr;
  }
  DebugPrintf("Couldn't allocate bits");
  SetErrorCode(kErrOutOfMemory);
  return kErrOutOfMemory;
}

void WIBImage::FreeBits() {
  if (allocated == 1) {
    if (gc) g_object_unref(gc);
    if (pixmap) g_object_unref(pixmap);
    if (mask) g_object_unref(mask);
    gc = nullptr;
    pixmap = nullptr;
    mask = nullptr;
  }
  allocated = 0;
}

namespace {
int32_t FailLoad(WIBImage* image, const char* shownPath) {
  DebugPrintf("error loading image %s", shownPath);
  image->bounds = WIBRect{0, 0, 0, 0};
  image->allocated = 0;
  SetErrorCode(kErrPictureNotLoaded);
  return kErrPictureNotLoaded;
}
}  // namespace

int32_t WIBImage::LoadFile(const char* path) {
  FreeBits();
  GdkWindow* reference = GetReferenceWindow();
  if (!path || !*path || !reference) return FailLoad(this, path ? path : "");
  pixmap = gdk_pixmap_create_from_xpm(reference, &mask, nullptr, path);
  if (!pixmap) {
    mask = nullptr;
    return FailLoad(this, path);
  }
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(pixmap, &width, &height);
  bounds = WIBRect{0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
  allocated = 1;
  return 0;
}

int32_t WIBImage::LoadResource(int16_t depth, int32_t id) {
  FreeBits();
  std::string path;
  const CachedPicture* picture = GetCachedPicture(id, &path);
  if (!picture) {
    if (!path.empty()) return FailLoad(this, path.c_str());
    gchar* shown = g_strdup_printf("(no pixmap %d)", static_cast<int>(id));
    const int32_t code = FailLoad(this, shown);
    g_free(shown);
    return code;
  }
  pixmap = static_cast<GdkPixmap*>(g_object_ref(picture->pixmap));
  mask = picture->mask ? static_cast<GdkBitmap*>(g_object_ref(picture->mask)) : nullptr;
  bounds = WIBRect{0, 0, static_cast<int16_t>(picture->height), static_cast<int16_t>(picture->width)};
  allocated = 1;
  return 0;
}

// ---------------------------------------------------------------- pictures

WIBPicture::WIBPicture() : flag(0), frame{0, 0, 1, 1} {}

WIBPicture::~WIBPicture() { Dispose(); }

int32_t WIBPicture::LoadResource(int32_t id) {
  const int32_t result = WIBImage::LoadResource(16, id);
  frame = bounds;
  return result;
}

int32_t WIBPicture::LoadFile(const char* path) {
  const int32_t result = WIBImage::LoadFile(path);
  frame = bounds;
  return result;
}

void WIBPicture::Dispose() { FreeBits(); }

// -------------------------------------------------------- stretching copy

namespace {

// Images of at least this many pixels are stretched in shared memory.
constexpr long kSharedImagePixels = 1L << 16;

// The byte offset of the source pixel of each of dw destination columns,
// for sw source columns of `bytes` bytes: nearest neighbour with integer
// error terms, each source pixel repeated or skipped so that sw spread
// over dw.
std::vector<long> StretchColumns(int sw, int dw, int bytes) {
  std::vector<long> columns(static_cast<size_t>(dw));
  int columnError = sw - dw;
  long fromPixel = 0;
  for (int x = 0; x < dw; ++x) {
    columns[static_cast<size_t>(x)] = fromPixel;
    while (columnError >= 0) {
      columnError -= dw;
      fromPixel += bytes;
    }
    columnError += sw;
  }
  return columns;
}

// One destination row from its source row.
void StretchRow(const guint8* from, guint8* to, const std::vector<long>& columns, int bytes) {
  if (bytes == 4) {
    auto* out = reinterpret_cast<guint32*>(to);  // image rows are 4-byte aligned
    for (long column : columns) std::memcpy(out++, from + column, 4);
  } else {
    for (long column : columns) {
      std::memcpy(to, from + column, static_cast<size_t>(bytes));
      to += bytes;
    }
  }
}

// A one-pixel-wide source (a gradient column) stretched: every destination
// row is one colour, so the rows are filled as rectangles, a run of rows of
// the same source pixel at once, instead of building a whole image.  The
// context's foreground and fill are put back afterwards.
void StretchColumn(GdkDrawable* destination, GdkGC* gc, GdkImage* from, int sh, int top, int left, int dw,
                   int dh) {
  GdkGCValues saved;
  gdk_gc_get_values(gc, &saved);
  gdk_gc_set_fill(gc, GDK_SOLID);
  int rowError = sh - dh;
  int fromRow = 0;
  int runStart = 0;
  for (int y = 0; y < dh; ++y) {
    const int rowOfY = fromRow;
    while (rowError >= 0) {
      rowError -= dh;
      fromRow++;
    }
    rowError += sh;
    // The run ends at the last row or where the next row takes another
    // source row.
    if (y + 1 < dh && fromRow == rowOfY) continue;
    GdkColor colour{};
    colour.pixel = gdk_image_get_pixel(from, 0, rowOfY);
    gdk_gc_set_foreground(gc, &colour);
    gdk_draw_rectangle(destination, gc, TRUE, left, top + runStart, dw, y + 1 - runStart);
    runStart = y + 1;
  }
  gdk_gc_set_foreground(gc, &saved.foreground);
  gdk_gc_set_fill(gc, saved.fill);
}

}  // namespace

void StretchDrawable(GdkDrawable* destination, GdkGC* gc, GdkDrawable* source, int16_t sourceTop,
                     int16_t sourceLeft, int16_t sourceWidth, int16_t sourceHeight, int16_t destinationTop,
                     int16_t destinationLeft, int16_t destinationWidth, int16_t destinationHeight) {
  const int sw = sourceWidth, sh = sourceHeight, dw = destinationWidth, dh = destinationHeight;
  if (!destination || !gc || !source || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  GdkWindow* reference = GetReferenceWindow();
  if (!reference) return;
  // An area reaching outside the source is refused by the server with an
  // error event: trap it and draw nothing.
  gdk_error_trap_push();
  GdkImage* from = gdk_drawable_get_image(source, sourceLeft, sourceTop, sw, sh);
  if (gdk_error_trap_pop() != 0 && from) {
    g_object_unref(from);
    from = nullptr;
  }
  if (!from) return;
  if (sw == 1) {
    StretchColumn(destination, gc, from, sh, destinationTop, destinationLeft, dw, dh);
    g_object_unref(from);
    return;
  }
  // A small image (a card squeezed in a flip) is sent as it is: making and
  // unmapping a shared-memory segment for it costs far more than sending
  // its pixels.  A large one (a background) goes through shared memory.
  const GdkImageType type = static_cast<long>(dw) * dh >= kSharedImagePixels ? GDK_IMAGE_FASTEST : GDK_IMAGE_NORMAL;
  GdkImage* to = gdk_image_new(type, gdk_drawable_get_visual(reference), dw, dh);
  // Pixel bytes are copied as they stand, so both images must store pixels
  // alike; GdkImage counts bpp in bytes.
  if (to && to->bpp == from->bpp && to->byte_order == from->byte_order) {
    const int bytes = from->bpp;
    const guint8* fromBits = static_cast<const guint8*>(from->mem);
    guint8* toBits = static_cast<guint8*>(to->mem);
    const size_t rowBytes = static_cast<size_t>(dw) * bytes;
    const std::vector<long> columns = StretchColumns(sw, dw, bytes);
    // Rows likewise: each source row repeated or skipped so that sh spread
    // over dh; a row that repeats the source row of the row above is a copy
    // of it.
    int rowError = sh - dh;
    long fromRow = 0;
    long previousRow = -1;
    for (int y = 0; y < dh; ++y) {
      guint8* toRow = toBits + static_cast<long>(y) * to->bpl;
      if (fromRow == previousRow)
        std::memcpy(toRow, toRow - to->bpl, rowBytes);
      else
        StretchRow(fromBits + fromRow, toRow, columns, bytes);
      previousRow = fromRow;
      while (rowError >= 0) {
        rowError -= dh;
        fromRow += from->bpl;
      }
      rowError += sh;
    }
    gdk_draw_image(destination, gc, to, 0, 0, destinationLeft, destinationTop, dw, dh);
  }
  if (to) g_object_unref(to);
  g_object_unref(from);
}
