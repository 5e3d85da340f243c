/*
 * Draws the score box into gOffscreen1 and copies it to the screen by filling the shared
 * gDrawCommand and running gOffscreen1 on one mode at a time. UpdateScore picks the number and
 * requests the number-box mode, whose drawing reaches DrawNumberBox. That erases the box, whitens
 * its inside, frames it with the score indentation, clips to the inside, draws the three digit
 * pictures and copies the box out. DrawScoreBox repaints the inside grey with the digits moved,
 * using the rectangle DrawNumberBox last stored and the number last put in gDrawCommand.
 */
#include "engine/table/ScoreBox.h"

#include <cstdlib>

#include "engine/CGame.h"
#include "engine/GameServices.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"
#include "framework/WIBImage.h"

// The top-left of the first digit; the box reaches 3 pixels above and to the left of it.
int16_t gScoreBoxLeft = 0;
int16_t gScoreBoxTop = 0;
// Stored by each DrawNumberBox and read by DrawScoreBox; it stays all zero until the first
// DrawNumberBox.
WIBRect gScoreBoxRect = {0, 0, 0, 0};

namespace {

enum : int16_t { kFirstDigitPicture = 10000, kBoxColour = 3, kBlackColour = 4, kFrameInset = 4 };

WIBRect Inset(WIBRect r, int16_t by) {
  return WIBRect{int16_t(r.top + by), int16_t(r.left + by), int16_t(r.bottom - by),
                 int16_t(r.right - by)};
}

// With no gOffscreen1 the command is left set but nothing is drawn.
void RunOnTable(int16_t mode) {
  gDrawCommand.view = gOffscreen1;
  gDrawCommand.mode = mode;
  if (gOffscreen1) gOffscreen1->Update();
}

void CopyToScreen(const WIBRect& r) {
  gDrawCommand.src = r;
  gDrawCommand.dst = r;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

void DrawDigits(int16_t n, int16_t v, int16_t h) {
  int16_t digits[3];
  ScoreDigits(n, digits);
  for (int column = 0; column < 3; ++column) {
    const WIBPoint at = {v, int16_t(h + column * kDigitColumnStep)};
    DrawDigit(digits[column], &at);
  }
}

}  // namespace

WIBRect ScoreBoxAround(int16_t v, int16_t h) {
  return WIBRect{int16_t(v - 3), int16_t(h - 3), int16_t(v + 43), int16_t(h + 87)};
}

// Examples: -5 gives blank, minus, 5; -42 gives minus, 4, 2; 0 gives blank, blank, 0. Only the
// last three digits of |n| are kept, and when the hundreds digit is non-zero no minus is placed.
void ScoreDigits(int16_t n, int16_t out[3]) {
  const int a = std::abs(int(n));
  const int16_t hundreds = int16_t(a / 100 % 10), tens = int16_t(a % 100 / 10),
                units = int16_t(a % 10);
  bool negative = n < 0;
  // The minus sign takes the column left of the first digit shown.
  const int16_t blank = kBlankDigit;
  out[0] = hundreds != 0 ? hundreds : blank;
  out[1] = hundreds == 0 && tens == 0 ? blank : tens;
  out[2] = units;
  if (negative) {
    if (hundreds == 0 && tens != 0) out[0] = kMinusDigit;
    else if (hundreds == 0) out[1] = kMinusDigit;
  }
}

void DrawDigit(int16_t digit, const WIBPoint* at) {
  if (digit == kBlankDigit || !gOffscreen1) return;
  WIBImage picture;
  const int32_t err = picture.LoadResource(16, kFirstDigitPicture + digit);
  // Either failure clears the global error code, so later drawing is not stopped by it.
  if (err != 0 || gErrorCode != 0) {
    DebugPrintf("Error drawing digit. Error #%d", int(gErrorCode != 0 ? gErrorCode : err));
    gErrorCode = 0;
    return;
  }
  // The picture's right and bottom serve as its width and height; a digit 15 pixels wide sits at h
  // + 5 in its 25-pixel column.
  const int16_t w = picture.bounds.right, ht = picture.bounds.bottom;
  const int16_t left = int16_t(at->h + (kDigitColumnWidth - w) / 2);
  const WIBRect dst = {at->v, left, int16_t(at->v + ht), int16_t(left + w)};
  const WIBRect src = {0, 0, ht, w};
  gOffscreen1->Draw(&picture, 3, src, dst);
}

void CGame::UpdateScore() {
  // Drawn only when the option is on or the game type is one of the two scoring types.
  if (!gScoreBoxOption && int16_t(gGameType) != gScoringGameType &&
      int16_t(gGameType) != gScoreBoxGameType)
    return;
  // With help used, the frozen score is shown; otherwise, the count of foundation cards.
  gDrawCommand.number = helpUsed == 1 ? GetPlayerFrozenScore() : CountFoundationCards();
  RunOnTable(kDrawNumberBox);
}

void CGame::DrawNumberBox(int16_t number) {
  const int16_t v = gScoreBoxTop, h = gScoreBoxLeft;
  const WIBRect box = ScoreBoxAround(v, h);
  gDrawCommand.src = box;
  gDrawCommand.dst = box;
  RunOnTable(kErase);
  gDrawCommand.dst = Inset(box, kFrameInset);
  RunOnTable(kFillWhite);
  gDrawCommand.dst = box;
  RunOnTable(kDrawScoreIndentation);
  // The inside becomes the clip for the digits. kSetOffscreenClip saves the old clip, and
  // kRestoreClip puts it back after the copy to the screen, so the two modes must come in pairs.
  gOffscreenRegion.ClearBounds();
  gOffscreenRegion.Set(Inset(box, kFrameInset));
  RunOnTable(kSetOffscreenClip);
  DrawDigits(number, v, h);
  CopyToScreen(box);
  RunOnTable(kRestoreClip);
  gScoreBoxRect = box;
}

void CGame::DrawScoreBox() {
  if (!gOffscreen1) return;
  const WIBRect inner = Inset(gScoreBoxRect, kFrameInset);
  const DrawColor& grey = gDrawColors[kBoxColour];
  gOffscreen1->SetForeColor(grey.red, grey.green, grey.blue);
  gDrawCommand.src = inner;
  RunOnTable(kPaintRect);
  const DrawColor& black = gDrawColors[kBlackColour];
  gOffscreen1->SetForeColor(black.red, black.green, black.blue);
  // The pressed look: the digits one pixel lower and further right.
  DrawDigits(gDrawCommand.number, inner.top, inner.left);
  CopyToScreen(gScoreBoxRect);
}

// The side panel is not shown by any game type; nothing is drawn.
void CGame::DrawSidePanel(uint8_t) {}
