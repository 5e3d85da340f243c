// The main window's mouse cursors: twenty cursors made from the bitmaps of
// framework/WIBCursorData.h and selected by number, plus the toolkit's
// standard arrow and watch.  All are installed on the toplevel window of
// gWIBWindow.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "framework/WIBLinkedList.h"

class WIBCursor : public WIBLinkedList {
 public:
  WIBCursor();
  // Sets the arrow first when this cursor is showing; stays in gCursorList
  // (cursors live for the whole run).
  ~WIBCursor() override;

  int16_t id;         // -1 until made
  GdkCursor* cursor;  // owned
};

extern WIBCursor* gCursorList;     // the last made first
extern WIBCursor* gCurrentCursor;  // installed last by number; null after a standard cursor
extern uint8_t gArrowCursorSet;    // 1 while the arrow set by SetArrowCursor shows

// Makes cursors 0 to 19 (once, after the main window exists).  A cursor that
// cannot be made is skipped with a warning.
void InitCursors();
WIBCursor* FindCursor(int16_t number);
// Installs cursor number unless it is already the current one.
void SetCursorID(int16_t number);
void SetArrowCursor();
void SetWatchCursor();
