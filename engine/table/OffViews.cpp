#include "engine/table/OffViews.h"

#include <glib.h>

#include "engine/CGame.h"
#include "engine/MainWindowServices.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"

namespace {

// Makes the eight views in the order memory is tried; answers the note of
// the first that could not be made, or null when all exist.
const char* CreateAllOffViews() {
  BackgroundOffView::Create();
  if (!gBackgroundOffView) return "Couldn't allocate Background offview.";
  CreateOffscreen1();
  if (!gOffscreen1) return "Couldn't allocate Offscreen1.";
  CreateOffscreen2();
  if (!gOffscreen2) return "Couldn't allocate Offscreen2.";
  if (CardsOffView::Create() != 0) return "Couldn't create cards offview.";
  CMovingPileOffView::Create();
  if (!gMovingPileOffView) return "Couldn't allocate moving pile Offview.";
  CardBackOffView::Create();
  if (!gCardBackOffView) return "Couldn't allocate Cardback Offview";
  if (ScoreIndentationOffView::Create() != 0) return "Couldn't allocate score indentation Offview";
  if (PileOffView::Create() != 0) return "Couldn't allocate pile indentation Offview";
  return nullptr;
}

template <class View>
void FreeOffView(View** view) {
  if (!*view) return;
  (*view)->image.FreeBits();
  delete *view;
  *view = nullptr;
}

}  // namespace

int16_t AllocateOffViews() {
  // A code left by unrelated work would make the first pass fail for nothing.
  gErrorCode = 0;
  for (;;) {
    FreeOffViews();
    const char* failure = CreateAllOffViews();
    if (!failure) return 0;
    DebugPrintf("%s", failure);
    gErrorCode = 0;
    if (gWindowSize <= 1) {
      SysBeep();
      DebugPrintf("Not enough memory for smallest window size. This means doom.");
      g_error("The table's off-screen views cannot be made even at the smallest window size: %s",
              failure);
    }
    // A code above the largest steps straight to the largest, which exists.
    gWindowSize = gWindowSize > kLastWindowSize ? static_cast<int16_t>(kLastWindowSize)
                                                   : static_cast<int16_t>(gWindowSize - 1);
    SetWindowSizeMetrics();
  }
}

void FreeOffViews() {
  FreeOffView(&gOffscreen1);
  FreeOffView(&gOffscreen2);
  FreeOffView(&gBackgroundOffView);
  FreeOffView(&gCardsOffView);
  FreeOffView(&gMovingPileOffView);
  FreeOffView(&gCardBackOffView);
  FreeOffView(&gPileIndentOffView);
  FreeOffView(&gScoreIndentOffView);
}

int16_t RedrawOffViews() {
  DrawCommand& cmd = gDrawCommand;
  if (gBackgroundOffView) gBackgroundOffView->Show();
  QELOffscreen* buffers[] = {gOffscreen1, gOffscreen2};
  for (QELOffscreen* buffer : buffers) {
    if (!buffer) continue;
    // A new buffer is erased to the background; then the whole buffer
    // becomes its clip.
    cmd.src = buffer->image.bounds;
    cmd.mode = kErase;
    buffer->Show();
    gOffscreenRegion.Set(buffer->image.bounds);
    cmd.mode = kSetOffscreenClip;
    buffer->Update();
  }
  WIBView* rendered[] = {gCardsOffView, gMovingPileOffView, gCardBackOffView, gScoreIndentOffView,
                         gPileIndentOffView};
  for (WIBView* view : rendered)
    if (view) view->Show();
  // The back depends on the game type, so it is rendered on every call.
  if (gCardBackOffView) gCardBackOffView->Update();
  return 0;
}

int16_t RedrawTable() {
  RedrawOffViews();
  if (gGame) {
    DrawCommand& cmd = gDrawCommand;
    cmd.view = gOffscreen1;
    gGame->LayoutPiles(0);
    gGame->SqueezeAllPiles();
    gGame->DrawGame();
    // Prepared for the main window to perform.
    cmd.mode = kCopyOffscreen1;
    cmd.src = gMainWindow->frame;
    cmd.dst = gMainWindow->frame;
  }
  return 0;
}
