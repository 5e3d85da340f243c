// A quick reader for the plain XPM pictures of the data folder: every colour
// a "c #RRGGBB" entry, no transparent colour, one or two characters a pixel.
// It makes the same pixmap (and all-opaque mask) the toolkit's XPM reader
// makes from such a file, about twenty times faster; any other file it
// declines, and the caller uses the toolkit's reader.
#pragma once

#include <gdk/gdk.h>

#include <string>

// Reads path into a new pixmap for colormap's screen and depth, drawn as the
// toolkit draws a picture, and a 1-bit mask with every pixel opaque.  False,
// with nothing made, when the file cannot be read or is not such a plain
// picture.
bool ReadPlainXpm(const std::string& path, GdkColormap* colormap, GdkPixmap** pixmap, GdkBitmap** mask);
