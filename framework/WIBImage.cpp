#include "framework/WIBImage.h"

#include <cstring>
#include <string>

#include "framework/ErrorCode.h"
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
  GetPicturePath(id, &path);
  Clear();
  GdkWindow* reference = GetReferenceWindow();
  if (!path.empty() && reference) pixmap = gdk_pixmap_create_from_xpm(reference, nullptr, nullptr, path.c_str());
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
  std::string path;
  if (!GetPicturePath(id, &path)) {
    FreeBits();
    gchar* shown = g_strdup_printf("(no pixmap %d)", static_cast<int>(id));
    const int32_t code = FailLoad(this, shown);
    g_free(shown);
    return code;
  }
  return LoadFile(path.c_str());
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
  GdkImage* to = gdk_image_new(GDK_IMAGE_FASTEST, gdk_drawable_get_visual(reference), dw, dh);
  // Pixel bytes are copied as they stand, so both images must store pixels
  // alike; GdkImage counts bpp in bytes.
  if (to && to->bpp == from->bpp && to->byte_order == from->byte_order) {
    const int bytes = from->bpp;
    const guint8* fromBits = static_cast<const guint8*>(from->mem);
    guint8* toBits = static_cast<guint8*>(to->mem);
    // Nearest neighbour with integer error terms: each source pixel is
    // repeated or skipped so that sw source pixels spread over dw.
    int rowError = sh - dh;
    long fromRow = 0;
    for (int y = 0; y < dh; ++y) {
      int columnError = sw - dw;
      long fromPixel = fromRow;
      guint8* toPixel = toBits + static_cast<long>(y) * to->bpl;
      for (int x = 0; x < dw; ++x) {
        std::memcpy(toPixel, fromBits + fromPixel, bytes);
        toPixel += bytes;
        while (columnError >= 0) {
          columnError -= dw;
          fromPixel += bytes;
        }
        columnError += sw;
      }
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
