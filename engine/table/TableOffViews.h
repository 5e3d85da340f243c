// The table's source images: pixmaps rendered once per window size, deck,
// background or game type, and copied from by the draw-command interpreter.
//
// Each view is made by its class's Create (which stores it in its global and
// answers 0 or an error code) and rendered by its DoDraw, reached through
// Show the first time and Update afterwards.
#pragma once

#include <cstdint>

#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/View.h"
#include "framework/WIBImage.h"
#include "framework/WIBRegion.h"

// The card-face sheet: 13 columns by 4 suit rows, in three bands of four
// rows: band 0 the normal faces, bands 1 and 2 the faces for card variants 0
// and 1.  Sized for the largest card, 108 x 150.
class CardsOffView : public WIBOffView {
 public:
  enum { kImageWidth = 1404, kImageHeight = 1800 };

  CardsOffView();
  ~CardsOffView() override;
  static int16_t Create();
  void DoDraw() override;
  // Fills gCardFaceRects for the current card size.
  static void ComputeCardRects();

  WIBImage image;
  int16_t pipPositions[21][2] = {};  // used only by the pip renderer
  int16_t cachedPicture = -1;        // 13002, 30000, or -1 before the first rendering
  int16_t cachedCardWidth = 0;       // gCardWidth at that rendering
};

// The card back of the current game type, card-sized.
class CardBackOffView : public WIBOffView {
 public:
  CardBackOffView();
  ~CardBackOffView() override;
  static int16_t Create();
  void DoDraw() override;

  WIBImage image;
};

// The player's table background, window-sized.
class BackgroundOffView : public WIBOffView {
 public:
  BackgroundOffView();
  ~BackgroundOffView() override;
  static int16_t Create();
  void DoDraw() override;
  // Paints the selected background (picture, pattern or gradient) into frame.
  void DrawBackground(WIBRect* frame);

  WIBImage image;
};

// The painting steps of a background, by the selected entry's kind:
// A picture (or pattern) wider than high is stretched over frame; one as
// high as wide or higher is tiled from (0, 0).  A picture that did not load
// paints nothing.
void DrawBackgroundPicture(WIBView* view, WIBPicture* picture, WIBRect* frame);
// A gradient definition "name rrrr gggg bbbb rrrr gggg bbbb" (start and end
// colours as hexadecimal 16-bit components) painted over frame; components
// missing from the text count as 0.
void PaintGradientDefinition(WIBView* view, const char* definition, WIBRect* frame);
// Paints a vertical gradient from start (top row) towards end into frame of
// view, through a one-column GradientOffView stretched across the frame.
void PaintGradient(WIBView* view, DrawColor start, DrawColor end, WIBRect* frame);

// One column of a vertical gradient; exists only while a gradient is painted.
class GradientOffView : public WIBOffView {
 public:
  GradientOffView();
  ~GradientOffView() override;
  static int16_t Create(int16_t height, DrawColor start, DrawColor end);
  void DoDraw() override;

  WIBImage image;
  DrawColor start = {};
  DrawColor end = {};
};
void FreeGradientOffView();

// The empty-pile indentation picture at 48 x 68 (the view is card-sized).
class PileOffView : public WIBOffView {
 public:
  enum { kImageWidth = 48, kImageHeight = 68 };

  PileOffView();
  ~PileOffView() override;
  static int16_t Create();
  void DoDraw() override;

  WIBImage image;
};

// The score-box indentation picture at its own size.
class ScoreIndentationOffView : public WIBOffView {
 public:
  ScoreIndentationOffView();
  ~ScoreIndentationOffView() override;
  static int16_t Create();
  void DoDraw() override;
  // (0, 0, height, width) of the last rendered indentation picture.
  void GetBounds(WIBRect* bounds);

  WIBImage image;
  int16_t width = 0;
  int16_t height = 0;
};

// A pile of cards in flight or being dragged, card-wide and window-high;
// composed by its requesters with modes 0, 1, 4 and 20 only.
class CMovingPileOffView : public QELOffscreen {
 public:
  CMovingPileOffView();
  ~CMovingPileOffView() override;
  static int16_t Create();
  void DoDraw() override;
};

extern CardsOffView* gCardsOffView;
extern CardBackOffView* gCardBackOffView;
extern BackgroundOffView* gBackgroundOffView;
extern GradientOffView* gGradientOffView;
extern PileOffView* gPileIndentOffView;
extern ScoreIndentationOffView* gScoreIndentOffView;
extern CMovingPileOffView* gMovingPileOffView;

// Band-0 face rectangles of the sheet, indexed (suit - 1) * 13 + rank for
// suit 1..4 and rank 1..13; entry 0 is unused.
enum { kNumCardFaceRects = 53 };
extern WIBRect gCardFaceRects[kNumCardFaceRects];

// The card's rounded shape at (0, 0), rebuilt by MakeCardMaskRegion.
extern WIBRegion& gCardMaskRegion;
void MakeCardMaskRegion();

// The card-back hook: writes another picture for the card back to *picture
// and answers 1, or answers 0 (no other picture).
int16_t GetCustomCardBack(int16_t* picture);
