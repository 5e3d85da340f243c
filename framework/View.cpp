/*
 * Draws into a GDK drawable through the view's graphics context. Colours are allocated in the
 * reference colormap, the clip comes from WIBRegion bitmaps, and fills, lines, arcs and image
 * copies go to drawable. DrawLine, FrameRoundRect, the Paint calls and SetPixel save the context
 * fields they change with SavedContext and restore them on return. SetBackColor, SetPattern and
 * the clip calls change the context for good. The clip is the region in mask, which PushMask and
 * PopMask swap through a two-slot stack and reinstall each time. WIBOffView points gc and drawable
 * at an image's pixmap and context, so the same calls draw off-screen.
 */
#include "framework/View.h"

#include <glib.h>

#include <vector>

#include "framework/ErrorCode.h"
#include "framework/Toplevel.h"

namespace {

// A quarter turn is 5760 in these units. FrameRoundRect starts each corner arc at 0, 1, 2 or 3 of
// them, counted anticlockwise from three o'clock.
constexpr gint kQuarterTurn = 90 * 64;  // GDK angles are in 1/64 degree

// Width and height from the edges; they are negative when the edges are crossed, which the callers
// treat as empty.
int RectWidth(const WIBRect& r) { return r.right - r.left; }
int RectHeight(const WIBRect& r) { return r.bottom - r.top; }

// Saves the context values that the drawing operations change and puts them
// back when it goes out of scope.
class SavedContext {
 public:
  // Reads all the context values now. Only the foreground is always put back; the background and
  // function are put back only when asked for, and the fill, tile and clip never are.
  explicit SavedContext(GdkGC* gc) : gc_(gc) { gdk_gc_get_values(gc_, &values_); }
  ~SavedContext() {
    gdk_gc_set_foreground(gc_, &values_.foreground);
    if (restoreBackground_) gdk_gc_set_background(gc_, &values_.background);
    if (restoreFunction_) gdk_gc_set_function(gc_, values_.function);
  }
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;
  void AlsoBackground() { restoreBackground_ = true; }
  void AlsoFunction() { restoreFunction_ = true; }

 private:
  GdkGC* gc_;
  GdkGCValues values_;
  bool restoreBackground_ = false;
  bool restoreFunction_ = false;
};

// Readies gc to paint in fore over back with a plain copy; `saved` puts
// all three back afterwards.
void PreparePaint(GdkGC* gc, SavedContext* saved, const GdkColor* fore, const GdkColor* back) {
  saved->AlsoBackground();
  saved->AlsoFunction();
  gdk_gc_set_foreground(gc, fore);
  gdk_gc_set_background(gc, back);
  gdk_gc_set_function(gc, GDK_COPY);
}

// Fills rect; a rectangle without area draws nothing (GDK would read a
// negative size as the whole drawable).
void FillRect(GdkDrawable* drawable, GdkGC* gc, const WIBRect& rect) {
  const int width = RectWidth(rect), height = RectHeight(rect);
  if (width > 0 && height > 0) gdk_draw_rectangle(drawable, gc, TRUE, rect.left, rect.top, width, height);
}

}  // namespace

// foreColor starts with pixel kUnsetPixel, so the first drawing call picks black. The mask region
// made here is owned by the view.
WIBView::WIBView()
    : gc(nullptr),
      drawable(nullptr),
      foreColor{kUnsetPixel, 0, 0, 0},
      whiteColor{0, 0, 0, 0},
      requestedColor{0, 0, 0, 0},
      greyColor{0, 0, 0, 0},
      mask(new WIBRegion),
      maskStack{nullptr, nullptr},
      maskDepth(0),
      firstChild(nullptr),
      nextSibling(nullptr),
      frame{0, 0, 0, 0},
      visible(0) {}

WIBView::~WIBView() {
  // Unwind the saved clips without touching the context: an off-view's
  // context belongs to its image, which may already be gone.
  while (maskDepth > 0) mask = maskStack[--maskDepth];
  // After the loop, mask is the bottom entry again, which is the region the constructor made;
  // pushed regions belong to their callers.
  delete mask;
}

int16_t WIBView::MouseDown(WIBPoint) { return 0; }

WIBView* WIBView::GetView() { return this; }

// Redraws only when the view turns from hidden to visible, through the virtual Update. Hide just
// clears the flag without redrawing.
void WIBView::Show() {
  if (visible) return;
  visible = 1;
  Update();
}

void WIBView::Hide() { visible = 0; }

void WIBView::Update() { DoDraw(); }

// The base view draws nothing itself, only its visible children, first child first along
// nextSibling. A hidden child's own children are skipped with it.
void WIBView::DoDraw() {
  for (WIBView* child = firstChild; child; child = child->nextSibling) {
    if (child->visible) child->DoDraw();
  }
}

void WIBView::MoveTo(int16_t h, int16_t v) {
  // The size is read before the corner moves, so the frame keeps it; the sums are cut to 16 bits.
  const int16_t width = frame.Width();
  const int16_t height = frame.Height();
  frame.top = v;
  frame.left = h;
  frame.bottom = static_cast<int16_t>(v + height);
  frame.right = static_cast<int16_t>(h + width);
}

// Keeps top and left and moves only the bottom and right edges.
void WIBView::SetSize(int16_t width, int16_t height) {
  frame.bottom = static_cast<int16_t>(frame.top + height);
  frame.right = static_cast<int16_t>(frame.left + width);
}

// ----------------------------------------------------------------- colours

void WIBView::SetForeColor(uint16_t red, uint16_t green, uint16_t blue) {
  // Grey (half of 65535 per channel) and white are allocated each time along with the requested
  // colour. Allocation is read-only with best match, so pixel is the nearest colour the colormap
  // offers.
  requestedColor = GdkColor{0, red, green, blue};
  GdkColormap* colormap = GetReferenceColormap();
  if (colormap) {
    greyColor = GdkColor{0, 32767, 32767, 32767};
    gdk_colormap_alloc_color(colormap, &greyColor, FALSE, TRUE);
    gdk_color_white(colormap, &whiteColor);
    gdk_colormap_alloc_color(colormap, &requestedColor, FALSE, TRUE);
  }
  // Without a colormap no pixel is set and foreColor ends with pixel 0, which EnsureForeColor
  // treats as a colour already set.
  foreColor = requestedColor;
}

void WIBView::SetBackColor(uint16_t red, uint16_t green, uint16_t blue) {
  GdkColor colour = {0, red, green, blue};
  GdkColormap* colormap = GetReferenceColormap();
  if (colormap) gdk_colormap_alloc_color(colormap, &colour, FALSE, TRUE);
  // Sets the context's background for good; the old one is not saved.
  if (gc) gdk_gc_set_background(gc, &colour);
}

void WIBView::SetPattern(const WIBPattern* pattern) {
  if (!gc || !pattern) return;
  // A pattern with a pixmap tiles later fills. Otherwise its colour becomes the background and
  // fills go solid. Either choice stays in the context.
  if (pattern->isPixmap && pattern->pixmap) {
    gdk_gc_set_tile(gc, pattern->pixmap);
    gdk_gc_set_fill(gc, GDK_TILED);
  } else {
    SetBackColor(pattern->red, pattern->green, pattern->blue);
    gdk_gc_set_fill(gc, GDK_SOLID);
  }
}

void WIBView::EnsureForeColor() {
  // Checks only the sentinel, so a colour set once, even black, is never replaced here.
  if (foreColor.pixel == kUnsetPixel) SetForeColor(0, 0, 0);
}

// -------------------------------------------------------------- clip masks

void WIBView::InstallClip(const WIBRegion* region) {
  if (!gc) return;
  // The bitmap's pixel (0, 0) is placed at the region's (left, top).
  if (region && !region->IsEmpty() && region->mask) {
    gdk_gc_set_clip_mask(gc, region->mask);
    gdk_gc_set_clip_origin(gc, region->bounds.left, region->bounds.top);
  } else {
    gdk_gc_set_clip_mask(gc, nullptr);
  }
}

void WIBView::PushMask(WIBRegion* region) {
  // There are two slots. A third push warns and does not save the mask it replaces, yet region
  // still becomes the clip.
  if (maskDepth < 2) {
    maskStack[maskDepth++] = mask;
  } else {
    g_print("Warning: mask stack overflow!\n");
  }
  mask = region;
  InstallClip(mask);
}

void WIBView::PopMask() {
  // With an empty stack the current mask stays and is installed again.
  if (maskDepth > 0) mask = maskStack[--maskDepth];
  // Back at the bottom the view's own clip region is the clip again (an
  // empty one clips nothing).
  InstallClip(mask);
}

void WIBView::ClipRegion(const WIBRegion* region) {
  // Copies into the current mask region. That may be a pushed region owned by a caller, which then
  // changes too.
  mask->Set(region);
  InstallClip(mask);
}

void WIBView::ClipRect(const WIBRect& rect) {
  mask->Set(rect);
  InstallClip(mask);
}

// ----------------------------------------------------------------- drawing

void WIBView::Draw(WIBImage* image, int16_t mode, const WIBRect& src, const WIBRect& dst) {
  // A missing image or pixmap prints a warning; a view without a context or drawable draws
  // nothing, silently.
  if (!image || !image->pixmap) {
    DebugPrintf("Warning: Bad WIBImage passed to WIBView::Draw.");
    return;
  }
  if (!gc || !drawable) return;
  const int sw = RectWidth(src), sh = RectHeight(src);
  const int dw = RectWidth(dst), dh = RectHeight(dst);
  // Example: src 10x10 to dst 20x20 in mode 0 is stretched, while mode 3 copies the 10x10 area to
  // dst's top-left whatever dst's size.
  if (mode == 3 || (sw == dw && sh == dh)) {
    if (sw > 0 && sh > 0) {
      if (image->mask) {
        // The mask covers the whole image: line its pixel (0, 0) up with
        // the image's, so that src and mask stay together.
        gdk_gc_set_clip_mask(gc, image->mask);
        // Example: src.left 10 and dst.left 50 give an origin of 40, so mask column 10 lands on
        // destination column 50, where image column 10 is drawn. The image mask replaces the
        // view's clip for this copy; the two are not combined.
        gdk_gc_set_clip_origin(gc, dst.left - src.left, dst.top - src.top);
      }
      gdk_draw_drawable(drawable, gc, image->pixmap, src.left, src.top, dst.left, dst.top, sw, sh);
      // Puts the view's own clip back after the image mask.
      if (image->mask) InstallClip(mask);
    }
  } else {
    // StretchDrawable takes top before left, unlike the GDK calls above, and does not use the
    // image mask.
    StretchDrawable(drawable, gc, image->pixmap, src.top, src.left, static_cast<int16_t>(sw),
                    static_cast<int16_t>(sh), dst.top, dst.left, static_cast<int16_t>(dw),
                    static_cast<int16_t>(dh));
  }
  // No wait for the X server here: it performs requests in order, so a
  // later copy to the screen (which waits) or a read of the pixels sees
  // this drawing done.
}

void WIBView::Draw(GdkDrawable* source, int16_t, const WIBRect& src, const WIBRect& dst) {
  if (!source) {
    DebugPrintf("Warning: Bad WIBImage passed to WIBView::Draw.");
    return;
  }
  const int sw = RectWidth(src), sh = RectHeight(src);
  // Only the source size counts; dst gives just the position.
  if (!gc || !drawable || sw <= 0 || sh <= 0) return;
  gdk_draw_drawable(drawable, gc, source, src.left, src.top, dst.left, dst.top, sw, sh);
}

// Text drawing only logs a warning.
void WIBView::Draw(const char*, int16_t, int16_t, int16_t) { g_warning("WIBView::Draw( Text ) called."); }

void WIBView::Draw(WIBPicture* picture, const WIBRect& dst) {
  if (!picture) {
    DebugPrintf("Warning: Bad WIBImage passed to WIBView::Draw.");
    return;
  }
  // Mode 0 with the picture's frame as the source: a plain copy when frame and dst have the same
  // size, a stretch otherwise.
  Draw(static_cast<WIBImage*>(picture), 0, picture->frame, dst);
}

void WIBView::DrawLine(const WIBRect& line) {
  if (!gc || !drawable) return;
  EnsureForeColor();
  SavedContext saved(gc);
  // The line rect holds two end points, (left, top) and (right, bottom), not a box. Only the
  // foreground is put back afterwards.
  gdk_gc_set_foreground(gc, &foreColor);
  gdk_draw_line(drawable, gc, line.left, line.top, line.right, line.bottom);
}

void WIBView::FrameRoundRect(const WIBRoundRect& roundRect) {
  if (!gc || !drawable) return;
  EnsureForeColor();
  SavedContext saved(gc);
  saved.AlsoFunction();
  gdk_gc_set_foreground(gc, &foreColor);
  gdk_gc_set_function(gc, GDK_COPY);
  const WIBRect& r = roundRect.rect;
  // ovalHeight is the corner diameter for both axes. Example: rect 0,0,100,50 with ovalHeight 10
  // gives half 5, so the left edge runs at x 0 from y 5 to 45, the right edge at x 99, and the
  // top-right arc sits in the 10x10 box at (89, 0).
  const int d = roundRect.ovalHeight;
  const int half = d / 2;
  gdk_draw_line(drawable, gc, r.left, r.top + half, r.left, r.bottom - half);
  gdk_draw_line(drawable, gc, r.left + half, r.top, r.right - half, r.top);
  gdk_draw_line(drawable, gc, r.right - 1, r.top + half, r.right - 1, r.bottom - half);
  gdk_draw_line(drawable, gc, r.left + half, r.bottom - 1, r.right - half, r.bottom - 1);
  // With no diameter the four straight lines meet at the corners and no arcs are drawn.
  if (d > 0) {
    gdk_draw_arc(drawable, gc, FALSE, r.right - d - 1, r.top, d, d, 0, kQuarterTurn);
    gdk_draw_arc(drawable, gc, FALSE, r.left, r.top, d, d, kQuarterTurn, kQuarterTurn);
    gdk_draw_arc(drawable, gc, FALSE, r.left, r.bottom - d - 1, d, d, 2 * kQuarterTurn, kQuarterTurn);
    gdk_draw_arc(drawable, gc, FALSE, r.right - d - 1, r.bottom - d - 1, d, d, 3 * kQuarterTurn, kQuarterTurn);
  }
}

void WIBView::EraseRect(const WIBRect& rect) {
  GdkColormap* colormap = GetReferenceColormap();
  // foreColor itself is overwritten with white here, and the foreground and function set below are
  // not saved, so they stay in the context.
  if (colormap) gdk_color_white(colormap, &foreColor);
  if (!gc || !drawable) return;
  gdk_gc_set_foreground(gc, &foreColor);
  gdk_gc_set_function(gc, GDK_COPY);
  FillRect(drawable, gc, rect);
}

void WIBView::PaintRect(const WIBRect& rect) {
  if (!gc || !drawable) return;
  EnsureForeColor();
  SavedContext saved(gc);
  // The fill set to solid below is not among the restored fields, so it stays solid afterwards.
  PreparePaint(gc, &saved, &foreColor, &requestedColor);
  gdk_gc_set_fill(gc, GDK_SOLID);
  FillRect(drawable, gc, rect);
}

void WIBView::PaintPoly(const WIBPoly* poly) {
  // A missing polygon, or one without points, draws nothing.
  if (!gc || !drawable || !poly || poly->count < 1) return;
  EnsureForeColor();
  SavedContext saved(gc);
  PreparePaint(gc, &saved, &foreColor, &requestedColor);
  // GdkPoint holds gint coordinates; the polygon keeps 16-bit ones.
  std::vector<GdkPoint> points(poly->count);
  for (int32_t i = 0; i < poly->count; ++i) points[i] = GdkPoint{poly->points[i].x, poly->points[i].y};
  // A filled polygon in the foreground colour, using whatever fill style the context has.
  gdk_draw_polygon(drawable, gc, TRUE, points.data(), poly->count);
}

void WIBView::PaintRgn(const WIBRegion* region) {
  if (!gc || !drawable || !region) return;
  EnsureForeColor();
  SavedContext saved(gc);
  PreparePaint(gc, &saved, &foreColor, &requestedColor);
  // Fills the region's bounding rectangle, not its shape.
  FillRect(drawable, gc, region->bounds);
}

void WIBView::SetPixel(int16_t h, int16_t v, uint16_t red, uint16_t green, uint16_t blue) {
  if (!gc || !drawable) return;
  GdkColor colour = {0, red, green, blue};
  GdkColormap* colormap = GetReferenceColormap();
  // Allocated as a writeable colour cell with best match. Only the foreground is put back
  // afterwards.
  if (colormap) gdk_colormap_alloc_color(colormap, &colour, TRUE, TRUE);
  SavedContext saved(gc);
  gdk_gc_set_foreground(gc, &colour);
  gdk_draw_point(drawable, gc, h, v);
}

// --------------------------------------------------------- off-screen views

WIBOffView::WIBOffView() : image(nullptr) {}

WIBOffView::~WIBOffView() = default;

void WIBOffView::SetImage(WIBImage* newImage) {
  image = newImage;
  // g_error ends the program, so the lines below never see a null image or pixmap.
  if (!newImage || !newImage->pixmap) g_error("No memory in image");
  // The view draws into the image's own pixmap and context; the view's destructor leaves both
  // alone.
  drawable = newImage->pixmap;
  gc = newImage->gc;
  frame = newImage->bounds;
  // A new context starts without a clip: give it the view's current one.
  InstallClip(mask);
}

// The depth is ignored.
void WIBOffView::SetDepth(int16_t) {}
