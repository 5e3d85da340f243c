// Views: things that can be drawn into (top-level windows and off-screen
// images), with a foreground colour, a clip made of regions with a two-deep
// stack of saved clips, a frame and a visibility flag.
//
// Constructing and destroying a view touches no GDK, and every drawing
// request goes through the virtual Update, so a test can put in a view
// that records requests without an X display.  Operations that draw or
// change the context do nothing while the view has no context.
//
// Clip rule: the view's clip is its current mask region; an empty region
// installs no clip mask (the view draws everywhere).  See WIBRegion.h.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "framework/WIBFocus.h"
#include "framework/WIBImage.h"
#include "framework/WIBPoly.h"
#include "framework/WIBRect.h"
#include "framework/WIBRegion.h"

class WIBView : public WIBFocus {
 public:
  WIBView();
  ~WIBView() override;
  WIBView(const WIBView&) = delete;
  WIBView& operator=(const WIBView&) = delete;

  // Virtual operations, in their slot order after those of WIBFocus.
  int16_t MouseDown(WIBPoint point) override;
  virtual void DrawLine(const WIBRect& line);
  // Copies src of the image to dst.  Same size or mode 3: a plain copy
  // through the image's transparency mask (mode 3 ignores dst's size);
  // otherwise stretched to dst without the mask.
  virtual void Draw(WIBImage* image, int16_t mode, const WIBRect& src, const WIBRect& dst);
  // Plain copy of src of a drawable to dst's top-left; the mode is ignored.
  virtual void Draw(GdkDrawable* source, int16_t mode, const WIBRect& src, const WIBRect& dst);
  virtual WIBView* GetView();
  virtual void Draw(const char* text, int16_t h, int16_t v, int16_t flags);
  // The picture's frame drawn (stretched) into dst.
  virtual void Draw(WIBPicture* picture, const WIBRect& dst);
  virtual void Show();
  virtual void Hide();
  virtual void Update();
  virtual void DoDraw();
  virtual void MoveTo(int16_t h, int16_t v);
  virtual void SetSize(int16_t width, int16_t height);

  // Colours (16-bit channels).
  void SetForeColor(uint16_t red, uint16_t green, uint16_t blue);
  void SetBackColor(uint16_t red, uint16_t green, uint16_t blue);
  void SetPattern(const WIBPattern* pattern);

  // Clip masks.
  void PushMask(WIBRegion* region);
  void PopMask();
  WIBRegion* GetMask() { return mask; }
  void ClipRegion(const WIBRegion* region);
  void ClipRect(const WIBRect& rect);

  // Drawing in the foreground colour.
  void FrameRoundRect(const WIBRoundRect& roundRect);
  void EraseRect(const WIBRect& rect);
  void PaintRect(const WIBRect& rect);
  void PaintPoly(const WIBPoly* poly);
  void PaintRgn(const WIBRegion* region);
  void SetPixel(int16_t h, int16_t v, uint16_t red, uint16_t green, uint16_t blue);

  GdkGC* gc;
  GdkDrawable* drawable;
  GdkColor foreColor;       // pixel kUnsetPixel until a colour is set
  GdkColor whiteColor;
  GdkColor requestedColor;  // also the background of the paint operations
  GdkColor greyColor;
  WIBRegion* mask;          // current clip region
  WIBRegion* maskStack[2];
  int32_t maskDepth;
  WIBView* firstChild;
  WIBView* nextSibling;
  WIBRect frame;
  uint8_t visible;

  static constexpr guint32 kUnsetPixel = 0xFFFFFFFFu;

 protected:
  // Makes region the context's clip mask at its (left, top); an empty region
  // (or none) removes the clip mask.
  void InstallClip(const WIBRegion* region);
  // Sets black as the foreground colour when none was set yet.
  void EnsureForeColor();
};

// A view that draws into an image of its own.
class WIBOffView : public WIBView {
 public:
  WIBOffView();
  ~WIBOffView() override;

  // Takes the image's pixmap, context and bounds; an image without a pixmap
  // is fatal ("No memory in image").
  void SetImage(WIBImage* newImage);
  void SetDepth(int16_t depth);

  WIBImage* image;  // not owned
};
