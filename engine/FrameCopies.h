// The copies that drag and flight frames are made of: a rectangle copied
// from one of the table buffers into the other buffer or onto the screen,
// and the small rectangle helpers around them.
#pragma once

#include "engine/CGame.h"
#include "engine/MainWindowServices.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/WIBRect.h"

namespace frames {

inline bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

inline bool RectsMeet(const WIBRect& a, const WIBRect& b) {
  WIBRect s = a;
  s.Sect(b);
  return s.right > s.left && s.bottom > s.top;
}

inline WIBRect Grown(const WIBRect& r, int16_t by) {
  return WIBRect{static_cast<int16_t>(r.top - by), static_cast<int16_t>(r.left - by),
                 static_cast<int16_t>(r.bottom + by), static_cast<int16_t>(r.right + by)};
}

inline WIBRect United(WIBRect a, const WIBRect& b) {
  a.Union(b);
  return a;
}

// r moved so that its top-left corner is (top, left).
inline WIBRect MovedTo(const WIBRect& r, int16_t top, int16_t left) {
  return WIBRect{top, left, static_cast<int16_t>(top + r.Height()),
                 static_cast<int16_t>(left + r.Width())};
}

// Manhattan distance between the top-left corners of two rectangles.
inline int16_t CornerDistance(const WIBRect& a, const WIBRect& b) {
  const WIBPoint pa{a.top, a.left};
  const WIBPoint pb{b.top, b.left};
  return ManhattanDistance(&pa, &pb);
}

inline int16_t BufferMode(const QELOffscreen* from) {
  return from == gOffscreen2 ? kCopyOffscreen2 : kCopyOffscreen1;
}

// Copies r from buffer `from` into view `to` (a buffer or the main window).
// The draw command's current target stays as it was.
inline void CopyRect(const WIBRect& r, const QELOffscreen* from, WIBView* to) {
  if (!to) return;
  gDrawCommand.src = r;
  gDrawCommand.dst = r;
  gDrawCommand.mode = BufferMode(from);
  to->Update();
}

inline void CopyToScreen(const WIBRect& r, const QELOffscreen* from) { CopyRect(r, from, gMainWindow); }

inline void SetTarget(WIBView* view) { gDrawCommand.view = view; }

}  // namespace frames
