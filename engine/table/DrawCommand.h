// The draw command: the one global record through which all table drawing is
// requested.
//
// A requester fills the fields its mode uses, sets `mode` (and `view` when the
// operations it calls address the current target view) and calls Update on
// the target view; the command has been executed when Update returns.  After
// every command an off-screen buffer executes, `mode` is 0 and `variant` is 2;
// every other field keeps its value, including the rectangles some modes
// rewrite (14, 15, 19 and 32 rewrite `dst`, 4 and 16 rewrite `src`).
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

class WIBView;
class WIBRegion;
class CPile;

// Drawing modes 0..35.  Modes without a name are rejected by every view.
enum : int16_t {
  kNoDrawMode = 0,
  kCopyOffscreen1 = 1,
  kCopyOffscreen2 = 2,
  kCopyFromCardsView = 4,
  kCopyBackground = 5,
  kCopyCardBack = 6,
  kCopyMovingPile = 7,
  kDrawNumberBox = 8,
  kDrawTitlePicture = 9,
  kDrawPicture = 12,
  kDrawNothing = 13,
  kDrawPictureClipped = 14,
  kDrawImageCentred = 15,
  kDrawScoreIndentation = 16,
  kDrawText = 18,
  kDrawButtonImage = 19,
  kErase = 20,
  kEraseCard = 21,
  kFillWhite = 22,
  kEraseRect = 23,
  kFrameOval = 24,
  kFrameRoundRect = 25,
  kPaintRect = 26,
  kPaintRegion = 27,
  kDrawStack = 28,
  kDrawStackNoEmpty = 29,
  kDrawPileIndentation = 30,
  kDrawDimmedCard = 32,
  kDrawGrowBox = 33,
  kSetOffscreenClip = 34,
  kRestoreClip = 35,
};

// Card variants: the normal face and the two highlighted renderings.
enum : int16_t {
  kHilitedVariant0 = 0,
  kHilitedVariant1 = 1,
  kNormalVariant = 2,
};

struct DrawCommand {
  WIBRect src;         // source rectangle; for modes 20, 23, 26 the area to erase or paint
  WIBRect dst;         // destination rectangle in the executing view
  int16_t mode;        // drawing mode 0..35; 0 = no command
  WIBView* view;       // the current target view (read by requesters, not by the interpreter)
  int16_t variant;     // card variant for modes 4 and 6
  WIBRegion* region;   // region for mode 27; not owned
  uint16_t level;      // set to 40000 by the requesters of mode 27; read by no mode
  int16_t pictureID;   // picture resource number for modes 12, 14, 15, 19
  CPile* pile;         // pile for modes 28 and 29; not owned
  int16_t number;      // number for mode 8
  char* text;          // text for mode 18
};

extern DrawCommand gDrawCommand;

// An RGB colour on the toolkit's 16-bit scale.
struct DrawColor {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

// The table's eight drawing colours (filled by InitDrawColors):
// 2 grey stack edges, 3 score box, 4 black, 5 white.
enum { kNumDrawColors = 8 };
extern DrawColor gDrawColors[kNumDrawColors];
