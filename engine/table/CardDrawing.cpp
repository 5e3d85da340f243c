/*
 * Turns card, pile and button drawing requests into draw commands. Each function fills
 * gDrawCommand's source, destination and mode, then executes the command in the current target
 * view, which the caller has already set. DrawButtonFace alone sets the target itself, to
 * gOffscreen1.
 */
#include "engine/table/CardDrawing.h"

#include "engine/MainWindowServices.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/View.h"

int16_t gCardCornerRadius = 8;

namespace {

enum : int16_t { kButtonPicture = 800, kPressedButtonPicture = 801 };

// Executes the draw command in its current target view.
void UpdateTarget() {
  // With no target view the command is filled in but not executed.
  if (gDrawCommand.view) gDrawCommand.view->Update();
}

// Faces are stored 13 per suit with suits counted from 1; example: rank 1 of suit 2 is entry (2 -
// 1) x 13 + 1 = 14.
const WIBRect& FaceRect(int16_t rank, int16_t suit) { return gCardFaceRects[(suit - 1) * 13 + rank]; }

}  // namespace

void DrawCard(int16_t rank, int16_t suit, WIBRect* rect, int faceUp) {
  if (faceUp == 0) {
    DrawCardBack(rect);
    return;
  }
  DrawCommand& cmd = gDrawCommand;
  if (rank > 0) {
    cmd.src = FaceRect(rank, suit);
    cmd.dst = *rect;
    cmd.mode = kCopyFromCardsView;
  } else {
    cmd.src = *rect;
    cmd.dst = *rect;
    cmd.mode = kCopyBackground;
  }
  UpdateTarget();
}

void DrawDimmedCard(int16_t rank, int16_t suit, WIBRect* rect, int faceUp) {
  if (faceUp == 0) {
    DrawCardBack(rect);
    return;
  }
  DrawCommand& cmd = gDrawCommand;
  if (rank > 0) {
    // Returns before touching the command, so none of its fields change.
    if (suit <= 0) return;
    cmd.src = FaceRect(rank, suit);
    cmd.dst = *rect;
    cmd.mode = kDrawDimmedCard;
  } else {
    cmd.src = *rect;
    cmd.dst = *rect;
    cmd.mode = kErase;
  }
  UpdateTarget();
}

void DrawCardBack(WIBRect* rect) {
  DrawCommand& cmd = gDrawCommand;
  cmd.src = WIBRect{0, 0, gCardHeight, gCardWidth};
  cmd.dst = *rect;
  cmd.mode = kCopyCardBack;
  UpdateTarget();
}

void DrawEmptyPile(WIBRect* rect) {
  DrawCommand& cmd = gDrawCommand;
  cmd.src = *rect;
  cmd.dst = *rect;
  cmd.mode = kErase;
  UpdateTarget();
  // The whole indentation picture, stretched to rect; only its frame shows.
  cmd.src = WIBRect{0, 0, PileOffView::kImageHeight, PileOffView::kImageWidth};
  // dst still holds rect from the erase, because mode 20 does not rewrite dst.
  cmd.mode = kDrawPileIndentation;
  UpdateTarget();
}

void DrawButtonFace(WIBRect* rect, int pressed, int16_t state) {
  DrawCommand& cmd = gDrawCommand;
  // The target switches to gOffscreen1 even when state 0 then draws nothing.
  cmd.view = gOffscreen1;
  if (state == 0) return;
  cmd.dst = *rect;
  cmd.pictureID = pressed ? kPressedButtonPicture : kButtonPicture;
  cmd.mode = kDrawImageCentred;
  if (gOffscreen1) gOffscreen1->Update();
}

void DrawShadow(WIBRect* rect) { DebugPrintf("DrawShadow doesn't work yet."); }

void InitDrawColors() {
  static const DrawColor kColors[kNumDrawColors] = {
      {53000, 53000, 53000}, {37500, 37500, 37500}, {25000, 25000, 25000}, {20000, 20000, 20000},
      {0, 0, 0},             {65535, 65535, 65535}, {50000, 4000, 0},      {0, 0, 50000},
  };
  for (int i = 0; i < kNumDrawColors; ++i) gDrawColors[i] = kColors[i];
}
