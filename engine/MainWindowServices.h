// The main window as the engine sees it: the window object the table is
// copied onto, its sizes and its mouse-tracking state.  The shell builds and
// runs the window (shell/QELWindow.h adds its signal handlers and toolbar).
#pragma once

#include <cstdint>

#include "engine/table/CMyButton.h"
#include "framework/WIBRect.h"
#include "framework/WIBRegion.h"
#include "framework/WIBWindow.h"

class QELWindow : public WIBWindow {
 public:
  QELWindow();
  ~QELWindow() override;

  // A press on the table: toolbar, score box, then the current game.
  int16_t MouseDown(WIBPoint point) override;
  // Performs the draw command at once when the drawing area is showing;
  // otherwise it stays pending for the next expose.
  void DoDraw() override;
  // Sizes the drawing area to the window size nearest to width x height.
  void SetSize(int16_t width, int16_t height) override;
  // Frees the table buffers, keeps the window's place, ends the main loop
  // and hides the window.
  void Close() override;
  void FocusIn() override;
  void FocusOut() override;
  void MouseDrag(WIBPoint point) override;
  void MouseUp(WIBPoint point, int16_t modifiers) override;

  // Every tick while nothing is tracked: the cursor follows the table.
  void TrackHover();

  WIBRegion spareRegion;
  WIBRect spareRect;
  uint8_t spareFlag;
  WIBPoint lastClick;  // the last press on the table
  // The toolbar: two give-up buttons in one place (the one of picture 8100
  // shows before the deal's first move, the one of 8102 after it) and the
  // help button above them.
  CGiveUpButton giveUpButton;
  CGiveUpButton newDealButton;
  CHelpButton helpButton;
};

extern QELWindow *gMainWindow;

// Window sizes: gWindowSize is the code 1-7, gWindowWidth x gWindowHeight the
// content (drawing-area) size, gCardWidth x gCardHeight the card size.
extern int16_t gWindowSize;
extern int16_t gWindowWidth;
extern int16_t gWindowHeight;
extern int16_t gCardWidth;
extern int16_t gCardHeight;

struct WindowSizeInfo {
  int16_t width;  // content
  int16_t height;
  int16_t cardWidth;
  int16_t cardHeight;
  int16_t spacing;    // the layouts' vertical spacing
  const char *label;  // as the display dialog lists it
};
enum : int16_t { kFirstWindowSize = 1, kLastWindowSize = 7 };
// Indexed by code - 1.
extern const WindowSizeInfo kWindowSizes[kLastWindowSize];

// A rectangle of four 32-bit integers.
struct LongRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Sets the content and card sizes from gWindowSize (codes outside 1-7 leave
// them) and sizes the main window's drawing area to them.
void SetWindowSizeMetrics();
// gWindowSize := code, then SetWindowSizeMetrics.
void ApplyWindowSize(int16_t code);
// The code whose content size is nearest to width x height (sum of the
// absolute differences; on equal distances the lower code).
int16_t ChooseWindowSize(int16_t width, int16_t height);
// Content size of code 1-7: v the height, h the width.
WIBPoint GetWindowSizeDims(int16_t code);
// The largest code whose content fits the screen (code 1 when code 2 does
// not fit); out receives (0, 0, content width, content height).
void LargestFittingWindowSize(const LongRect *screen, LongRect *out, int16_t *code);

// Mouse tracking: what a drag and a release mean.
enum : int32_t {
  kTrackCardDrag = 0,
  kTrackCardsDrag = 1,
  kTrackButton = 2,
  kTrackScoreBox = 3,
  kTrackGameDrag = 6,  // a drag the game tracks itself; its release calls the game's hook
  kTrackNothing = 7,
};
extern int32_t gTrackingMode;

extern uint8_t gFirstExpose;        // 1 until the first expose
extern uint8_t gFullRedrawPending;  // the next expose redraws the whole table
extern uint8_t gScoreBoxPressed;
extern int16_t gSavedHiliteNumber;
extern uint8_t gPullCardMode;  // 0 for the whole run: clicks go to the game
// The last pointer position; -1, -1 after the focus was lost.
struct MousePosition {
  int16_t x;
  int16_t y;
};
extern MousePosition gLastMousePoint;
// The time stamp (ms, the X server's clock) of the pointer event being
// handled: a press, a motion or a release.
extern uint32_t gLastMouseTime;
// The window's clip kept by drawing mode 34 and put back by mode 35.
extern WIBRegion &gSavedWindowClip;

// Hides every toolbar button of the window.
void HideToolbarButtons(QELWindow *window);
