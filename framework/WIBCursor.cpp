/*
 * Builds the numbered cursors from bitmap data into gCursorList and installs them, or the standard
 * arrow and watch, on the main window's toplevel GDK window. InitCursors adds each cursor it makes
 * to the front of the list, and FindCursor walks the list by id. SetCursorID installs a cursor and
 * records it in gCurrentCursor. gArrowCursorSet lets SetArrowCursor skip installing the arrow
 * again; SetCursorID clears it.
 */
#include "framework/WIBCursor.h"

#include <gtk/gtk.h>

#include <new>

#include "framework/Toplevel.h"
#include "framework/WIBCursorData.h"
#include "framework/WIBWindow.h"

WIBCursor* gCursorList = nullptr;
WIBCursor* gCurrentCursor = nullptr;
uint8_t gArrowCursorSet = 0;

namespace {

// The toplevel GDK window the cursors are installed on, or null before the
// main window is realised.
GdkWindow* CursorWindow() {
  // The GDK window of gWIBWindow's widget, which is null until that widget is realised.
  if (gWIBWindow && gWIBWindow->window) return gWIBWindow->window->window;
  return nullptr;
}

void Install(GdkCursor* cursor) {
  if (GdkWindow* window = CursorWindow()) gdk_window_set_cursor(window, cursor);
}

// Makes, installs and releases a standard cursor; the window keeps it.
void InstallStandard(GdkCursorType type) {
  if (!CursorWindow()) return;
  GdkCursor* cursor = gdk_cursor_new(type);
  Install(cursor);
  gdk_cursor_unref(cursor);
}

GdkCursor* MakeCursor(const CursorBitmap& bitmap) {
  GdkWindow* reference = CursorWindow();
  // Before the main window is realised, the bitmaps are made on the reference window (of the same
  // screen).
  if (!reference) reference = GetReferenceWindow();
  GdkPixmap* source = gdk_bitmap_create_from_data(reference, reinterpret_cast<const gchar*>(bitmap.source),
                                                  kCursorSize, kCursorSize);
  GdkPixmap* mask = gdk_bitmap_create_from_data(reference, reinterpret_cast<const gchar*>(bitmap.mask),
                                                kCursorSize, kCursorSize);
  GdkCursor* cursor = nullptr;
  if (source && mask) {
    GdkColor black = {0, 0, 0, 0};
    // kRed gives a red cursor and any other colour gives white; the background is always black.
    GdkColor foreground = bitmap.foreground == kRed ? GdkColor{0, 65535, 0, 0} : GdkColor{0, 65535, 65535, 65535};
    cursor = gdk_cursor_new_from_pixmap(source, mask, &foreground, &black, bitmap.hotX, bitmap.hotY);
  }
  // The cursor does not need the bitmaps once it is made, so they are released either way.
  if (source) g_object_unref(source);
  if (mask) g_object_unref(mask);
  return cursor;
}

}  // namespace

WIBCursor::WIBCursor() : id(-1), cursor(nullptr) {}

WIBCursor::~WIBCursor() {
  if (gCurrentCursor == this) SetArrowCursor();
  if (cursor) gdk_cursor_unref(cursor);
}

void InitCursors() {
  for (int16_t number = 0; number < kCursorCount; ++number) {
    WIBCursor* entry = new (std::nothrow) WIBCursor;
    if (!entry) {
      g_warning("Failed to allocate cursor structure.\n");
      continue;
    }
    GdkCursor* cursor = MakeCursor(kCursorBitmaps[number]);
    if (!cursor) {
      g_warning("Failed to create cursor from image.");
      delete entry;
      continue;
    }
    entry->id = number;
    entry->cursor = cursor;
    // Added to the front, so the list runs from the last cursor made to the first.
    entry->next = gCursorList;
    gCursorList = entry;
  }
}

WIBCursor* FindCursor(int16_t number) {
  for (WIBLinkedList* item = gCursorList; item; item = item->next) {
    auto* entry = static_cast<WIBCursor*>(item);
    if (entry->id == number) return entry;
  }
  return nullptr;
}

void SetCursorID(int16_t number) {
  WIBCursor* entry = FindCursor(number);
  if (entry && entry != gCurrentCursor) {
    gCurrentCursor = entry;
    Install(entry->cursor);
  }
  // Cleared whether or not the number was found, so the next SetArrowCursor installs the arrow.
  gArrowCursorSet = 0;
}

void SetArrowCursor() {
  // With no window the flag stays 0, so a later call tries again.
  if (!gArrowCursorSet && CursorWindow()) {
    InstallStandard(GDK_LEFT_PTR);
    gArrowCursorSet = 1;
  }
  gCurrentCursor = nullptr;
}

void SetWatchCursor() {
  InstallStandard(GDK_WATCH);
  gCurrentCursor = nullptr;
}
