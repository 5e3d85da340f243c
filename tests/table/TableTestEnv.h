// Set-up shared by the table drawing tests: the display, a folder of small
// pictures named in a string-resource file, window and card sizes, and
// pixels read back from drawables.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/WIBRect.h"

class WIBView;

namespace tabletest {

// Opens the toolkit on $DISPLAY once per process; false without a display.
bool InitDisplay();

// The pixel value at (x, y) of a drawable, read back from the server.
uint32_t PixelAt(GdkDrawable* drawable, int x, int y);
// The pixel a 16-bit colour gets in the reference colormap.
uint32_t PixelOf(uint16_t red, uint16_t green, uint16_t blue);

// A colour given as 8-bit channels, for XPM files and expectations alike.
struct Rgb {
  uint8_t r, g, b;
  uint32_t Pixel() const { return PixelOf(r * 257, g * 257, b * 257); }
  std::string Hex() const;
};

// Fills rect of a view with a colour.
void Fill(WIBView* view, const WIBRect& rect, Rgb colour);

// A temporary picture folder: pictures are written into "pixmaps" and named
// by number in a "QEL.txt", which Install loads as the string resources and
// makes the folder the one pictures are read from.
class PictureFolder {
 public:
  PictureFolder();
  ~PictureFolder();

  // A picture of one colour.
  void AddSolid(int32_t id, int width, int height, Rgb colour);
  // A picture given row by row; each character maps to a colour ('.' may
  // map to "None" for a transparent pixel).
  void AddRows(int32_t id, const std::vector<std::pair<char, std::string>>& colours,
               const std::vector<std::string>& rows);
  // Path of the picture file of id.
  std::string PathOf(int32_t id) const;
  void Install();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> lines_;
};

// Sets the window and card sizes the off-views are made at.
void SetTableSize(int16_t width, int16_t height, int16_t cardWidth, int16_t cardHeight);

}  // namespace tabletest
