#include "framework/XpmReader.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Text {
  const char* start;
  size_t length;
};

// The quoted strings of the file in order, outside comments; false on an
// escape or an unterminated string or comment (left to the toolkit).
bool QuotedStrings(const char* text, size_t length, std::vector<Text>* out) {
  size_t i = 0;
  while (i < length) {
    if (text[i] == '/' && i + 1 < length && text[i + 1] == '*') {
      const char* end = static_cast<const char*>(memmem(text + i + 2, length - i - 2, "*/", 2));
      if (!end) return false;
      i = static_cast<size_t>(end - text) + 2;
    } else if (text[i] == '"') {
      const size_t first = i + 1;
      size_t j = first;
      while (j < length && text[j] != '"' && text[j] != '\\') j++;
      if (j >= length || text[j] == '\\') return false;
      out->push_back(Text{text + first, j - first});
      i = j + 1;
    } else {
      i++;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "c #RRGGBB" after the pixel code, alone: the colour as 0xRRGGBB, or -1.
long PlainColour(const Text& line, int cpp) {
  const std::string rest(line.start + cpp, line.length - static_cast<size_t>(cpp));
  char key[8] = {}, value[16] = {}, extra[2] = {};
  if (std::sscanf(rest.c_str(), " %7s %15s %1s", key, value, extra) != 2) return -1;
  if (std::strcmp(key, "c") != 0 || value[0] != '#' || std::strlen(value) != 7) return -1;
  long colour = 0;
  for (int k = 1; k <= 6; k++) {
    const int digit = HexDigit(value[k]);
    if (digit < 0) return -1;
    colour = colour * 16 + digit;
  }
  return colour;
}

int CodeOf(const char* p, int cpp) {
  const auto first = static_cast<unsigned char>(p[0]);
  return cpp == 1 ? first : first | static_cast<unsigned char>(p[1]) << 8;
}

// The picture's pixels, or null when the file is not a plain picture.
GdkPixbuf* ParsePlainXpm(const char* text, size_t length) {
  std::vector<Text> strings;
  if (!QuotedStrings(text, length, &strings) || strings.empty()) return nullptr;
  const std::string header(strings[0].start, strings[0].length);
  if (header.find("XPMEXT") != std::string::npos) return nullptr;
  int width = 0, height = 0, colours = 0, cpp = 0;
  if (std::sscanf(header.c_str(), "%d %d %d %d", &width, &height, &colours, &cpp) != 4) return nullptr;
  if (width <= 0 || height <= 0 || colours <= 0 || cpp < 1 || cpp > 2) return nullptr;
  if (width > 32767 || height > 32767 || colours > (cpp == 1 ? 256 : 65536)) return nullptr;
  if (strings.size() < static_cast<size_t>(1 + colours + height)) return nullptr;

  std::vector<long> table(cpp == 1 ? 256 : 65536, -1);
  for (int c = 0; c < colours; c++) {
    const Text& line = strings[1 + c];
    if (line.length < static_cast<size_t>(cpp)) return nullptr;
    const long colour = PlainColour(line, cpp);
    const int code = CodeOf(line.start, cpp);
    if (colour < 0 || table[code] >= 0) return nullptr;  // transparent, named, or repeated
    table[code] = colour;
  }

  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  if (!pixbuf) return nullptr;
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; y++) {
    const Text& row = strings[1 + colours + y];
    if (row.length != static_cast<size_t>(width) * cpp) {
      g_object_unref(pixbuf);
      return nullptr;
    }
    guchar* out = pixels + static_cast<size_t>(y) * stride;
    const char* in = row.start;
    for (int x = 0; x < width; x++, in += cpp, out += 3) {
      const long colour = table[CodeOf(in, cpp)];
      if (colour < 0) {
        g_object_unref(pixbuf);
        return nullptr;
      }
      out[0] = static_cast<guchar>(colour >> 16);
      out[1] = static_cast<guchar>(colour >> 8);
      out[2] = static_cast<guchar>(colour);
    }
  }
  return pixbuf;
}

}  // namespace

bool ReadPlainXpm(const std::string& path, GdkColormap* colormap, GdkPixmap** pixmap, GdkBitmap** mask) {
  *pixmap = nullptr;
  *mask = nullptr;
  if (!colormap) return false;
  // Mapped rather than read: the text is only looked at once.
  GMappedFile* file = g_mapped_file_new(path.c_str(), FALSE, nullptr);
  if (!file) return false;
  GdkPixbuf* pixbuf = ParsePlainXpm(g_mapped_file_get_contents(file), g_mapped_file_get_length(file));
  g_mapped_file_unref(file);
  if (!pixbuf) return false;

  // As the toolkit renders a picture read from a file: a pixmap of the
  // colormap's depth for its screen, the pixels drawn with normal dithering,
  // and a mask from the (all-opaque) alpha at a threshold of one half.
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  GdkWindow* root = gdk_screen_get_root_window(gdk_colormap_get_screen(colormap));
  *pixmap = gdk_pixmap_new(root, width, height, gdk_colormap_get_visual(colormap)->depth);
  gdk_drawable_set_colormap(*pixmap, colormap);
  GdkGC* gc = gdk_gc_new(*pixmap);
  gdk_draw_pixbuf(*pixmap, gc, pixbuf, 0, 0, 0, 0, width, height, GDK_RGB_DITHER_NORMAL, 0, 0);
  g_object_unref(gc);
  *mask = gdk_pixmap_new(root, width, height, 1);
  gdk_pixbuf_render_threshold_alpha(pixbuf, *mask, 0, 0, 0, 0, width, height, 128);
  g_object_unref(pixbuf);
  return true;
}
