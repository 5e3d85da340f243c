/*
 * Implements the shared helpers: opening the display, reading single pixels back, allocating
 * reference pixels, hex colour text, rect fills, the temporary picture folder and the table-size
 * globals. PictureFolder writes each picture as an XPM file under pixmaps and keeps one resource
 * line per picture. Install writes those lines to QEL.txt, loads them as the string resources and
 * makes the folder the CD path, so every picture must be added before Install. The destructor
 * clears the CD path and then deletes the folder.
 */
#include "TableTestEnv.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>

#include "framework/StringResources.h"
#include "framework/Toplevel.h"
#include "framework/View.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"
#include "support/TestHome.h"

namespace tabletest {

bool InitDisplay() { return qeltest::OpenToolkitDisplay(); }

uint32_t PixelAt(GdkDrawable* drawable, int x, int y) {
  GdkImage* image = gdk_drawable_get_image(drawable, x, y, 1, 1);
  // A failed read returns the fixed value 0xDEADBEEF rather than a pixel.
  if (!image) return 0xDEADBEEF;
  uint32_t pixel = gdk_image_get_pixel(image, 0, 0);
  g_object_unref(image);
  return pixel;
}

uint32_t PixelOf(uint16_t red, uint16_t green, uint16_t blue) {
  GdkColor colour{0, red, green, blue};
  // With writeable FALSE and best_match TRUE, the colour gets the closest pixel the colormap can
  // give when an exact one is not available.
  gdk_colormap_alloc_color(GetReferenceColormap(), &colour, FALSE, TRUE);
  return colour.pixel;
}

std::string Rgb::Hex() const {
  char text[8];
  // Eight bytes hold '#', six hex digits and the terminating null; for example, {0, 160, 0} gives
  // "#00A000".
  std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
  return text;
}

void Fill(WIBView* view, const WIBRect& rect, Rgb colour) {
  // Multiplying by 257 widens 8-bit channels to 16 bits, so 255 becomes 65535 and 0 stays 0.
  view->SetForeColor(colour.r * 257, colour.g * 257, colour.b * 257);
  view->PaintRect(rect);
}

PictureFolder::PictureFolder() : path_(qeltest::MakeTempDir("table-pictures")) {
  std::string pixmaps = path_ + "/pixmaps";
  g_mkdir(pixmaps.c_str(), 0700);
}

PictureFolder::~PictureFolder() {
  // The CD path is cleared before the folder it names is removed.
  tarn_setcdrompath("");
  qeltest::RemoveTree(path_);
}

std::string PictureFolder::PathOf(int32_t id) const {
  return path_ + "/pixmaps/p" + std::to_string(id) + ".xpm";
}

void PictureFolder::AddSolid(int32_t id, int width, int height, Rgb colour) {
  // Each of the height rows is width copies of 'x', the only colour key.
  AddRows(id, {{'x', colour.Hex()}}, std::vector<std::string>(height, std::string(width, 'x')));
}

void PictureFolder::AddRows(int32_t id, const std::vector<std::pair<char, std::string>>& colours,
                            const std::vector<std::string>& rows) {
  std::ofstream out(PathOf(id));
  out << "/* XPM */\nstatic char* p[] = {\n";
  // The XPM header gives width, height, number of colours and one character per pixel;
  // AddSolid(750, 15, 15, ...) writes "15 15 1 1". The width comes from rows[0], so rows must not
  // be empty and should all be the same length.
  out << "\"" << rows[0].size() << " " << rows.size() << " " << colours.size() << " 1\",\n";
  for (const auto& colour : colours) out << "\"" << colour.first << " c " << colour.second << "\",\n";
  // Every row but the last ends with a comma; the last closes the array.
  for (size_t i = 0; i < rows.size(); ++i) out << "\"" << rows[i] << "\"" << (i + 1 < rows.size() ? ",\n" : "};\n");
  // The resource line has the form: id PIXMAP "p<id>.xpm".
  lines_.push_back(std::to_string(id) + " PIXMAP \"p" + std::to_string(id) + ".xpm\"");
}

void PictureFolder::Install() {
  std::string resources = path_ + "/QEL.txt";
  std::ofstream out(resources);
  for (const auto& line : lines_) out << line << "\n";
  out.close();
  LoadStringResources(resources.c_str());
  // A known CD folder takes precedence over the data folder.
  tarn_setcdrompath(path_.c_str());
}

void SetTableSize(int16_t width, int16_t height, int16_t cardWidth, int16_t cardHeight) {
  gWindowWidth = width;
  gWindowHeight = height;
  gCardWidth = cardWidth;
  gCardHeight = cardHeight;
}

}  // namespace tabletest
