// Server-side images: off-screen pixmaps with their drawing context, pictures
// loaded from XPM files with their transparency masks, fill patterns, and the
// stretching copy between drawables.
//
// Every pixmap is made for the reference window (framework/Toplevel.h), which
// fixes its depth and colormap.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "framework/WIBRect.h"

// The code a failed picture load leaves in gErrorCode (no such file, or not a
// readable XPM).  A failed allocation leaves kErrOutOfMemory.
enum : int32_t { kErrPictureNotLoaded = -43 };

// A fill pattern: a tiled picture or a plain colour.
class WIBPattern {
 public:
  WIBPattern();
  ~WIBPattern();
  WIBPattern(const WIBPattern&) = delete;
  WIBPattern& operator=(const WIBPattern&) = delete;

  void Clear();
  // Colour presets; the values are stored unscaled in the 16-bit channels.
  void SetWhite();     // 255, 255, 255
  void SetBlack();     // 0, 0, 0
  void SetGrey150();
  void SetGrey200();
  void SetGrey225();
  // Loads pixmap resource id as a tiled picture; on failure the pattern is a
  // cleared colour pattern.
  void LoadPixmap(int32_t id);

  uint8_t isPixmap;
  uint16_t red;
  uint16_t green;
  uint16_t blue;
  GdkPixmap* pixmap;  // owned
};

class WIBImage {
 public:
  WIBImage();
  ~WIBImage();
  WIBImage(const WIBImage&) = delete;
  WIBImage& operator=(const WIBImage&) = delete;

  // bounds := (0, 0, height, width).
  void SetBounds(int16_t width, int16_t height);
  // Makes a pixmap of the bounds' size and a context for it.  Failure:
  // no bits, gErrorCode set (kErrOutOfMemory), answers that code.
  int32_t AllocateBits();
  void FreeBits();
  // Loads an XPM file with its transparency mask (no context).  Failure:
  // bounds zero, gErrorCode set (kErrPictureNotLoaded), answers that code.
  int32_t LoadFile(const char* path);
  // Loads pixmap resource id (the depth has no effect).
  int32_t LoadResource(int16_t depth, int32_t id);

  GdkPixmap* pixmap;
  GdkGC* gc;        // null for images loaded from files
  GdkBitmap* mask;  // 1 = opaque; null when the picture has no transparent pixel
  WIBRect bounds;   // top and left 0: bottom is the height, right the width
  int16_t allocated;
};

// A picture: an image with the frame a view draws it from.
class WIBPicture : public WIBImage {
 public:
  WIBPicture();
  ~WIBPicture();

  int32_t LoadResource(int32_t id);
  int32_t LoadFile(const char* path);
  void Dispose();

  uint8_t flag;   // not read by the framework
  WIBRect frame;  // (0, 0, 1, 1) until loaded, then the bounds
};

// Nearest-neighbour copy of the source area (sw by sh at sleft, stop) to the
// destination area (dw by dh at dleft, dtop), drawn with gc.  Source and
// destination must share their pixel format; nothing is drawn for empty
// sizes or when the pixels cannot be read.
void StretchDrawable(GdkDrawable* destination, GdkGC* gc, GdkDrawable* source,
                     int16_t sourceTop, int16_t sourceLeft, int16_t sourceWidth,
                     int16_t sourceHeight, int16_t destinationTop,
                     int16_t destinationLeft, int16_t destinationWidth,
                     int16_t destinationHeight);
