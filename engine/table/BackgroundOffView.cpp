// The table background view and the gradient column it is painted from.
#include <cstdio>

#include "engine/CursorServices.h"
#include "engine/MainWindowServices.h"
#include "engine/table/BackgroundServices.h"
#include "engine/table/OffViewCreation.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"

// Set by the Create functions; gGradientOffView is null whenever no gradient column exists, which
// both GradientOffView::Create and FreeGradientOffView maintain.
BackgroundOffView* gBackgroundOffView = nullptr;
GradientOffView* gGradientOffView = nullptr;

// ----------------------------------------------------------- background view

BackgroundOffView::BackgroundOffView() = default;

BackgroundOffView::~BackgroundOffView() { ForgetContext(this); }

int16_t BackgroundOffView::Create() {
  return CreateOffView(&gBackgroundOffView, 8, gWindowWidth, gWindowHeight, gWindowWidth, gWindowHeight);
}

namespace {

enum : int16_t { kBackgroundAlert = 15 };

// What a table shows when no background can be selected at all.
void PaintPlainTable(WIBView* view, const WIBRect& area) {
  const DrawColor& black = gDrawColors[4];
  view->SetForeColor(black.red, black.green, black.blue);
  view->PaintRect(area);
}

}  // namespace

void BackgroundOffView::DoDraw() {
  // Cleared at every drawing so that only this drawing's failure leaves an alert pending.
  gPendingAlertID = 0;
  if (SelectPlayerBackground() != 0) {
    // On the first failure the player's setting is replaced by the default and selected again;
    // only if that also fails does the table fall back to plain black with alert 15 pending.
    SetPlayerBackgroundToDefault();
    if (SelectPlayerBackground() != 0) {
      gPendingAlertID = kBackgroundAlert;
      DebugPrintf("Couldn't read in background - %s", PlayerBackgroundName());
      PaintPlainTable(this, frame);
      return;
    }
  }
  DrawBackground(&frame);
  BackgroundPainted();
}

void BackgroundOffView::DrawBackground(WIBRect* area) {
  CurrentBackground entry;
  if (!GetCurrentBackground(&entry)) return;
  // Kind 2 is a gradient whose definition is a string resource; every other kind loads a picture
  // from a file or a resource.
  if (entry.kind == 2) {
    const char* definition = nullptr;
    if (GetIndString(entry.resID, &definition)) PaintGradientDefinition(this, definition, area);
    return;
  }
  WIBPicture picture;
  const int32_t errorBefore = gErrorCode;
  if (entry.path)
    picture.LoadFile(entry.path);
  else
    picture.LoadResource(entry.resID);
  // A file that has gone away since start-up leaves the table as it was, and
  // no error behind that would stop the next making of the off-views.
  if (!picture.pixmap) {
    DebugPrintf("Couldn't load background picture %d", entry.resID);
    // Restores gErrorCode to its value before the load, so the failure stays a debug note;
    // DrawBackgroundPicture then returns without drawing because the picture has no pixmap.
    gErrorCode = errorBefore;
  }
  DrawBackgroundPicture(this, &picture, area);
}

void DrawBackgroundPicture(WIBView* view, WIBPicture* picture, WIBRect* frame) {
  int16_t width = picture->frame.Width();
  int16_t height = picture->frame.Height();
  // A picture that failed to load has no size; tiling it would never end.
  if (!picture->pixmap || width <= 0 || height <= 0) return;
  // A picture wider than it is tall is stretched over the whole frame once; any other picture is
  // tiled.
  if (width > height) {
    view->Draw(picture, *frame);
    return;
  }
  WIBRect tile{0, 0, height, width};
  // Tiles start at (0, 0), not at the frame's top-left, and run left to right, wrapping to the
  // next row once a tile's left edge reaches frame->right. Example: a 64 x 64 picture on a 640 x
  // 480 frame draws 10 tiles in each of 8 rows, and the last row overhangs the bottom by 32.
  while (tile.top < frame->bottom) {
    view->Draw(picture, tile);
    tile.left = static_cast<int16_t>(tile.left + width);
    tile.right = static_cast<int16_t>(tile.right + width);
    SpinBusyCursor();
    if (tile.left >= frame->right) {
      tile.left = 0;
      tile.right = width;
      tile.top = static_cast<int16_t>(tile.top + height);
      tile.bottom = static_cast<int16_t>(tile.bottom + height);
    }
  }
}

void PaintGradientDefinition(WIBView* view, const char* definition, WIBRect* frame) {
  if (!definition) return;
  char name[256];
  unsigned short parts[6] = {0, 0, 0, 0, 0, 0};
  // Any field sscanf cannot read stays 0, so a definition giving only its start colour fades to
  // black.
  std::sscanf(definition, "%255s %hx %hx %hx %hx %hx %hx", name, &parts[0], &parts[1], &parts[2],
              &parts[3], &parts[4], &parts[5]);
  DrawColor start{parts[0], parts[1], parts[2]};
  DrawColor end{parts[3], parts[4], parts[5]};
  PaintGradient(view, start, end, frame);
}

void PaintGradient(WIBView* view, DrawColor start, DrawColor end, WIBRect* frame) {
  int16_t height = static_cast<int16_t>(frame->bottom - frame->top);
  int16_t result = GradientOffView::Create(height, start, end);
  if (result != 0) {
    DebugPrintf("Couldn't allocate Gradient Offview. Error = %d", result);
    return;
  }
  gGradientOffView->Show();
  // The gradient column, one pixel wide and height rows tall, is stretched across the frame's
  // width; it is freed right after, so every painting builds it anew.
  view->Draw(&gGradientOffView->image, 2, WIBRect{0, 0, height, 1}, *frame);
  FreeGradientOffView();
}

// ------------------------------------------------------------ gradient view

GradientOffView::GradientOffView() = default;

GradientOffView::~GradientOffView() { ForgetContext(this); }

int16_t GradientOffView::Create(int16_t height, DrawColor start, DrawColor end) {
  // Cleared first so that a failed CreateOffView leaves the global null and no half-made view is
  // ever published.
  gGradientOffView = nullptr;
  GradientOffView* view = nullptr;
  int16_t result = CreateOffView(&view, 32, 1, height, 1, height);
  if (result != 0) return result;
  view->start = start;
  view->end = end;
  gGradientOffView = view;
  return 0;
}

void GradientOffView::DoDraw() {
  int32_t rows = frame.bottom - frame.top;
  if (rows <= 0) return;
  // Each step is truncated toward zero and kept in 16 bits, so the end
  // colour itself is reached only when the difference divides evenly.
  int16_t deltaRed = static_cast<int16_t>((static_cast<int32_t>(end.red) - start.red) / rows);
  int16_t deltaGreen = static_cast<int16_t>((static_cast<int32_t>(end.green) - start.green) / rows);
  int16_t deltaBlue = static_cast<int16_t>((static_cast<int32_t>(end.blue) - start.blue) / rows);
  uint16_t red = start.red, green = start.green, blue = start.blue;
  for (int32_t y = frame.top; y < frame.bottom; ++y) {
    SetPixel(frame.left, static_cast<int16_t>(y), red, green, blue);
    red = static_cast<uint16_t>(red + deltaRed);
    green = static_cast<uint16_t>(green + deltaGreen);
    blue = static_cast<uint16_t>(blue + deltaBlue);
  }
}

void FreeGradientOffView() {
  // The null check lets this run when no gradient column exists, as after a failed Create.
  if (!gGradientOffView) return;
  gGradientOffView->image.FreeBits();
  delete gGradientOffView;
  gGradientOffView = nullptr;
}
