// Pictures read from the data folder's XPM files, kept by their number for
// the rest of the run: a picture drawn again and again (the thick stack's
// side and bottom, the card sheets at every re-rendering) is read from disk
// and parsed once.
//
// The cache owns one reference to each pixmap and mask; a caller that keeps
// one takes a reference of its own (g_object_ref) and drops it as usual.
// Nothing ever draws into a loaded picture, so sharing it is safe.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <string>

struct CachedPicture {
  GdkPixmap* pixmap;
  GdkBitmap* mask;  // null when the picture has no transparent pixel
  int width;
  int height;
};

// Picture id read from its file (framework/ResourcePath.h) on the first
// call, from memory afterwards; null when the pixmap table has no entry for
// id, the file cannot be read, or there is no display.  A failure is not
// kept: the next call tries again.  *path receives the picture's path (empty
// when there is none), for messages.
const CachedPicture* GetCachedPicture(int32_t id, std::string* path);

// Drops every kept picture (the next request reads its file again).
void ForgetCachedPictures();
