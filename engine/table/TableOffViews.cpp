// The card sheet, card back, indentations and moving-pile views: creation
// at their sizes and their renderings.
#include "engine/table/TableOffViews.h"

#include <glib.h>

#include <new>

#include "engine/CGame.h"
#include "engine/CursorServices.h"
#include "engine/MainWindowServices.h"
#include "engine/PlayerServices.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/OffViewCreation.h"
#include "framework/ErrorCode.h"

CardsOffView* gCardsOffView = nullptr;
CardBackOffView* gCardBackOffView = nullptr;
PileOffView* gPileIndentOffView = nullptr;
ScoreIndentationOffView* gScoreIndentOffView = nullptr;
CMovingPileOffView* gMovingPileOffView = nullptr;

WIBRect gCardFaceRects[kNumCardFaceRects];
// Lives for the whole run and is never destroyed: the X server frees its
// bitmap with the connection, and releasing it from an exit handler could
// wait forever on the display lock when exit runs from a signal handler.
WIBRegion& gCardMaskRegion = *new WIBRegion;

namespace {

// Pictures of this file.
enum : int16_t {
  kNormalSheetPicture = 13002,
  kHilitedSheet0Picture = 13005,
  kHilitedSheet1Picture = 13006,
  kSpecialDeckPicture = 30000,
  kFirstCardBackPicture = 2001,
  kPileIndentPicture = 1500,
  kScoreIndentPicture = 10010,
};

WIBRect MakeRect(int top, int left, int bottom, int right) {
  return WIBRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
                 static_cast<int16_t>(right)};
}

// Frames rect's rounded card outline in black.
void FrameCardOutline(WIBView* view, const WIBRect& rect) {
  view->SetForeColor(0, 0, 0);
  view->FrameRoundRect(WIBRoundRect{rect, gCardCornerRadius, gCardCornerRadius});
}

}  // namespace

// ---------------------------------------------------------------- card sheet

CardsOffView::CardsOffView() = default;

CardsOffView::~CardsOffView() { ForgetContext(this); }

int16_t CardsOffView::Create() {
  return CreateOffView(&gCardsOffView, 8, kImageWidth, kImageHeight, kImageWidth, kImageHeight);
}

void CardsOffView::ComputeCardRects() {
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      int top = (suit - 1) * gCardHeight;
      int left = (rank - 1) * gCardWidth;
      gCardFaceRects[(suit - 1) * 13 + rank] = MakeRect(top, left, top + gCardHeight, left + gCardWidth);
    }
  }
}

void CardsOffView::DoDraw() {
  ComputeCardRects();
  if (gSpecialDeck == 1) {
    // Every face the same picture; the highlight bands keep what they held.
    cachedPicture = kSpecialDeckPicture;
    cachedCardWidth = gCardWidth;
    WIBImage face;
    if (face.LoadResource(8, kSpecialDeckPicture) == 0) {
      for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 13; ++column) {
          WIBRect cell = MakeRect(row * gCardHeight, column * gCardWidth, (row + 1) * gCardHeight,
                                  (column + 1) * gCardWidth);
          Draw(&face, 2, face.bounds, cell);
        }
      }
    }
  } else if (cachedPicture == kNormalSheetPicture && cachedCardWidth == gCardWidth) {
    return;  // the sheet is current
  } else {
    cachedCardWidth = gCardWidth;
    cachedPicture = kNormalSheetPicture;
    const int16_t bands[3] = {kNormalSheetPicture, kHilitedSheet0Picture, kHilitedSheet1Picture};
    for (int band = 0; band < 3; ++band) {
      int top = band * 4 * gCardHeight;
      WIBRect area = MakeRect(top, 0, top + 4 * gCardHeight, 13 * gCardWidth);
      WIBPicture sheet;
      if (sheet.LoadResource(bands[band]) == 0) Draw(&sheet, area);
    }
  }
  for (int band = 0; band < 3; ++band) {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 13; ++column) {
        int top = (band * 4 + row) * gCardHeight;
        int left = column * gCardWidth;
        FrameCardOutline(this, MakeRect(top, left, top + gCardHeight, left + gCardWidth));
        SpinBusyCursor();
      }
    }
  }
}

// ----------------------------------------------------------------- card back

CardBackOffView::CardBackOffView() = default;

CardBackOffView::~CardBackOffView() { ForgetContext(this); }

int16_t CardBackOffView::Create() {
  return CreateOffView(&gCardBackOffView, gOffscreenDepth, gCardWidth, gCardHeight, gCardWidth,
                       gCardHeight);
}

int16_t GetCustomCardBack(int16_t* picture) { return 0; }

void CardBackOffView::DoDraw() {
  if (static_cast<int16_t>(gGameType) == -1) return;  // no game type yet
  int16_t picture = 0;
  if (GetCustomCardBack(&picture) == 0) picture = static_cast<int16_t>(kFirstCardBackPicture + gGameType);
  WIBRect card = MakeRect(0, 0, gCardHeight, gCardWidth);
  WIBPicture back;
  if (back.LoadResource(picture) == 0) Draw(&back, card);
  FrameCardOutline(this, card);
}

// ---------------------------------------------------- pile indentation view

PileOffView::PileOffView() = default;

PileOffView::~PileOffView() { ForgetContext(this); }

int16_t PileOffView::Create() {
  return CreateOffView(&gPileIndentOffView, gOffscreenDepth, kImageWidth, kImageHeight, gCardWidth,
                       gCardHeight);
}

void PileOffView::DoDraw() {
  WIBPicture indentation;
  if (indentation.LoadResource(kPileIndentPicture) == 0)
    Draw(&indentation, MakeRect(0, 0, kImageHeight, kImageWidth));
}

// --------------------------------------------------- score indentation view

ScoreIndentationOffView::ScoreIndentationOffView() = default;

ScoreIndentationOffView::~ScoreIndentationOffView() { ForgetContext(this); }

int16_t ScoreIndentationOffView::Create() {
  // The view takes the picture's size; the picture itself is rendered later.
  WIBPicture picture;
  picture.LoadResource(kScoreIndentPicture);
  int16_t width = picture.frame.Width();
  int16_t height = picture.frame.Height();
  picture.Dispose();
  return CreateOffView(&gScoreIndentOffView, gOffscreenDepth, width, height, width, height);
}

void ScoreIndentationOffView::DoDraw() {
  WIBPicture picture;
  if (picture.LoadResource(kScoreIndentPicture) != 0) return;
  width = picture.frame.Width();
  height = picture.frame.Height();
  Draw(&picture, MakeRect(0, 0, height, width));
}

void ScoreIndentationOffView::GetBounds(WIBRect* bounds) { *bounds = MakeRect(0, 0, height, width); }

// ---------------------------------------------------------- moving pile view

CMovingPileOffView::CMovingPileOffView() = default;

CMovingPileOffView::~CMovingPileOffView() = default;

int16_t CMovingPileOffView::Create() {
  return CreateOffView(&gMovingPileOffView, 8, gCardWidth, gWindowHeight, gCardWidth, gWindowHeight);
}

void CMovingPileOffView::DoDraw() {
  DrawCommand& cmd = gDrawCommand;
  switch (cmd.mode) {
    case kCopyOffscreen1:
      CopyFromView(gOffscreen1, 1, cmd.src, cmd.dst);
      break;
    case kCopyFromCardsView: {
      // This view's own clip is never set, so the card mask comes out empty
      // and clips nothing: faces land here as full rectangles.
      WIBRect dst = cmd.dst;
      WIBRegion cardMask;
      PushCardMask(dst, &cardMask);
      if (cmd.variant == kNormalVariant)
        CopyFromView(gCardsOffView, 1, cmd.src, dst);
      else
        PaintRgn(&cardMask);
      PopCardMask(dst);
      break;
    }
    case kErase:
      g_print("kErase in CMovingPileOffView::DoDraw() not implemented\n");
      break;
    case kNoDrawMode:
      DebugPrintf("drawing mode wasn't set");
      break;
    default:
      DebugPrintf("that drawing mode isn't supported yet.");
      break;
  }
  cmd.mode = kNoDrawMode;
}

// --------------------------------------------------------------- card shape

void MakeCardMaskRegion() {
  gCardMaskRegion.Set(
      WIBRoundRect{MakeRect(0, 0, gCardHeight, gCardWidth), gCardCornerRadius, gCardCornerRadius});
}
