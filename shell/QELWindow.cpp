#include "shell/QELWindow.h"

#include <gdk/gdkkeysyms.h>

#include <bitset>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/Dragging.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"
#include "framework/WIBImage.h"
#include "shell/QELStartup.h"
#include "shell/WindowOperations.h"

QELWindow* gMainWindow = nullptr;

int16_t gWindowSize = 0;
int16_t gWindowWidth = 0;
int16_t gWindowHeight = 0;
int16_t gCardWidth = 0;
int16_t gCardHeight = 0;

const WindowSizeInfo kWindowSizes[kLastWindowSize] = {
    {508, 302, 38, 53, 14, "512 x 342"},      {636, 340, 48, 68, 16, "640 x 400"},
    {636, 400, 48, 68, 16, "640 x 480"},      {800, 500, 56, 80, 18, "800 x 600"},
    {1000, 625, 72, 100, 23, "1024 x 768"},   {1210, 740, 90, 125, 26, "1280 x 1024"},
    {1460, 850, 108, 150, 33, "1600 x 1200"},
};

int32_t gTrackingMode = kTrackNothing;
uint8_t gFirstExpose = 1;
uint8_t gFullRedrawPending = 0;
uint8_t gScoreBoxPressed = 0;
int16_t gSavedHiliteNumber = 0;
uint8_t gPullCardMode = 0;
MousePosition gLastMousePoint = {0, 0};
uint32_t gLastMouseTime = 0;
// Lives for the whole run and is never destroyed: the X server frees its
// bitmap with the connection, and releasing it from an exit handler could
// wait forever on the display lock when exit runs from a signal handler.
WIBRegion& gSavedWindowClip = *new WIBRegion;

namespace {

// Title picture of drawing mode 9, quit picture and its title string.
enum : int32_t { kTitlePicture = 32100, kQuitPicture = 3000, kQuitTitleString = 102 };
enum : uint32_t { kQuitPictureTime = 5000 };

// Keys held down, by hardware keycode.  The X server repeats a held key as
// further presses (GDK asks for detectable auto-repeat, so no releases come
// between them); a press of a key that is already down is such a repeat and
// is ignored, so holding a key acts as one press.
std::bitset<256> gKeysDown;

// The mouse button whose press started the drag in progress.
guint gDragButton = 0;

// Set while a release is handled: the drop it makes may show an alert,
// which takes the pointer from a drag that is ending already.
bool gReleasing = false;

bool IsFreshPress(guint16 keycode) {
  if (gKeysDown.test(keycode & 0xFF)) return false;
  gKeysDown.set(keycode & 0xFF);
  return true;
}

WIBPoint MakePoint(gdouble x, gdouble y) {
  WIBPoint point;
  point.v = static_cast<int16_t>(static_cast<int>(y));
  point.h = static_cast<int16_t>(static_cast<int>(x));
  return point;
}

void NoteMousePoint(WIBPoint point) { gLastMousePoint = {point.h, point.v}; }

bool InRect(const WIBRect& rect, WIBPoint point) {
  return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left && point.h < rect.right;
}

// The drawing area can be drawn into: the first expose has made it the
// window's drawable, and it is shown.
bool CanDrawNow(const QELWindow* window) {
  return window->drawable && window->drawingArea && GTK_WIDGET_DRAWABLE(window->drawingArea);
}

GdkGC* StyleGC(GtkWidget* widget) { return widget->style->fg_gc[GTK_WIDGET_STATE(widget)]; }

// Copies a width x height area of source at (fromX, fromY) to the drawing
// area at (toX, toY).
void CopyToScreen(QELWindow* window, GdkGC* gc, GdkDrawable* source, int fromX, int fromY, int toX,
                  int toY, int width, int height) {
  if (!source || !gc || width <= 0 || height <= 0) return;
  gdk_draw_drawable(window->drawable, gc, source, fromX, fromY, toX, toY, width, height);
}

GdkDrawable* BufferPixmap(QELOffscreen* buffer) { return buffer ? buffer->image.pixmap : nullptr; }

// The window can be mapped at a passing size and reach its own size one
// expose later, so the first expose may show only a corner of it.  A copy
// asked for before then stays pending until every part of its destination
// has been exposed: the part of it not shown yet, and the copy it belongs to.
GdkRegion* gUnshownPart = nullptr;
DrawCommand gUnshownCopy;

void ForgetUnshownPart() {
  if (gUnshownPart) gdk_region_destroy(gUnshownPart);
  gUnshownPart = nullptr;
}

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool SameCopy(const DrawCommand& a, const DrawCommand& b) {
  return a.mode == b.mode && SameRect(a.src, b.src) && SameRect(a.dst, b.dst);
}

// Performs the pending copy (mode 1 or 2) where area meets its destination;
// the rest of area shows the table.  True once the whole destination (as
// far as it lies in the drawing area) has reached the screen.
bool CopyPendingPart(QELWindow* window, const GdkRectangle& area) {
  const DrawCommand& command = gDrawCommand;
  GdkRectangle dst = {command.dst.left, command.dst.top, command.dst.right - command.dst.left,
                      command.dst.bottom - command.dst.top};
  if (!gUnshownPart || !SameCopy(gUnshownCopy, command)) {
    ForgetUnshownPart();
    const GtkAllocation& size = window->drawingArea->allocation;
    const GdkRectangle inWindow = {0, 0, size.width, size.height};
    GdkRectangle shown = {0, 0, 0, 0};
    gdk_rectangle_intersect(&dst, &inWindow, &shown);
    gUnshownPart = gdk_region_rectangle(&shown);
    gUnshownCopy = command;
  }
  GdkDrawable* source = BufferPixmap(command.mode == kCopyOffscreen1 ? gOffscreen1 : gOffscreen2);
  // Through the window's own context: it carries the clip of modes 34 and
  // 35, with which a drop shows the un-highlighted target card without
  // drawing over the dropped one.
  GdkRectangle part;
  if (gdk_rectangle_intersect(&area, &dst, &part))
    CopyToScreen(window, window->gc, source, part.x, part.y, command.src.left + part.x - dst.x,
                 command.src.top + part.y - dst.y, part.width, part.height);

  GdkRegion* exposed = gdk_region_rectangle(&area);
  GdkRegion* rest = gdk_region_rectangle(&area);
  GdkRegion* destination = gdk_region_rectangle(&dst);
  gdk_region_subtract(rest, destination);
  GdkRectangle* rects = nullptr;
  gint count = 0;
  gdk_region_get_rectangles(rest, &rects, &count);
  for (gint i = 0; i < count; ++i)
    CopyToScreen(window, StyleGC(window->drawingArea), BufferPixmap(gOffscreen1), rects[i].x, rects[i].y,
                 rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  g_free(rects);
  gdk_region_subtract(gUnshownPart, exposed);
  const bool whole = gdk_region_empty(gUnshownPart);
  gdk_region_destroy(exposed);
  gdk_region_destroy(rest);
  gdk_region_destroy(destination);
  if (whole) ForgetUnshownPart();
  return whole;
}

void DrawTitlePicture(QELWindow* window) {
  if (!gOffscreen1) return;
  WIBPicture picture;
  if (picture.LoadResource(kTitlePicture) != 0 || !picture.pixmap) return;  // the error code stays set
  const int16_t width = picture.bounds.right;
  const int16_t height = picture.bounds.bottom;
  const int16_t left = static_cast<int16_t>((gWindowWidth - width) / 2);
  const int16_t top = static_cast<int16_t>((gWindowHeight - height) / 2);
  WIBRect target = {top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)};
  gOffscreen1->Draw(&picture, 0, picture.bounds, target);
  gDrawCommand.mode = kCopyOffscreen1;
  gDrawCommand.src = window->frame;
  gDrawCommand.dst = window->frame;
  window->Update();
}

// Performs the pending draw command for an expose of area (the command's
// destination when the window draws at once), then clears the mode; a copy
// only part of which was exposed stays pending for the rest.
void PerformPendingDraw(QELWindow* window, const GdkRectangle& area) {
  const DrawCommand& command = gDrawCommand;
  switch (command.mode) {
    case kNoDrawMode:
      CopyToScreen(window, StyleGC(window->drawingArea), BufferPixmap(gOffscreen1), area.x, area.y,
                   area.x, area.y, area.width, area.height);
      break;
    case kCopyOffscreen1:
    case kCopyOffscreen2:
      if (!CopyPendingPart(window, area)) return;
      break;
    case kCopyFromCardsView:
      g_print("kCopyFromCardsView in ExposeEvent() not implemented\n");
      break;
    case kCopyCardBack:
      if (gCardBackOffView)
        CopyToScreen(window, window->gc, gCardBackOffView->image.pixmap, area.x, area.y, command.src.left,
                     command.src.top, command.src.right - command.src.left,
                     command.src.bottom - command.src.top);
      break;
    case kDrawTitlePicture:
      DrawTitlePicture(window);
      break;
    case kEraseRect:
      window->EraseRect(command.src);
      break;
    case kFrameOval:
      g_print("kFrameOval: not implemented\n");
      break;
    case kFrameRoundRect:
      g_print("kFrameRoundRect: not implemented\n");
      break;
    case kPaintRect:
    case kPaintRegion:
      break;
    case kSetOffscreenClip:
      gSavedWindowClip.Set(window->GetMask());
      window->ClipRegion(&gOffscreenRegion);
      break;
    case kRestoreClip:
      window->ClipRegion(&gSavedWindowClip);
      break;
    default:
      DebugPrintf("Drawing mode %d is not supported in the main window.", command.mode);
      break;
  }
  gDrawCommand.mode = kNoDrawMode;
}

// What every release ends with: the highlight a press put aside comes back
// (once, on that press's release), the toolbar follows the deal, and nothing
// is tracked any more.
void EndTracking(QELWindow* window) {
  if (gSavedHiliteNumber != 0) SetHiliteNumber(gSavedHiliteNumber);
  gSavedHiliteNumber = 0;
  UpdateToolbarButtons(window);
  gTrackingMode = kTrackNothing;
}

// The release of a carried card will not come to the table: the card goes
// back to its place as from a pile that refuses it.
void EndDragWithoutRelease() {
  if (!DragInProgress() || gReleasing) return;
  gDragButton = 0;
  gMouseButtonDown = 0;
  GameEndDragRefused();
  if (gMainWindow) EndTracking(gMainWindow);
}

// Steps 2 and 3 of an expose: a pending full redraw, else the pending draw.
void HandleExposedArea(QELWindow* window, const GdkRectangle& area) {
  if (gFullRedrawPending) {
    gFullRedrawPending = 0;
    gFullRedrawRunning = 1;
    RedrawTable();
    UpdateToolbarButtons(window);
    gFullRedrawRunning = 0;
    // RedrawTable leaves a copy of the whole table pending; ask for the
    // expose that performs it (GDK merged the one that brought us here).
    gdk_window_invalidate_rect(window->drawingArea->window, nullptr, FALSE);
    return;
  }
  PerformPendingDraw(window, area);
}

}  // namespace

// --- the window object -------------------------------------------------------

QELWindow::QELWindow() : spareRect{0, 0, 0, 0}, spareFlag(0), lastClick{0, 0} {}

QELWindow::~QELWindow() {
  if (gMainWindow == this) gMainWindow = nullptr;
}

int16_t QELWindow::MouseDown(WIBPoint point) {
  // A second button pressed while a card is carried is ignored: the drop
  // must find the table as the drag took it.
  if (DragInProgress()) return 0;
  PlayClockStart();
  if (PressToolbarButton(point)) return 0;
  if (InRect(gScoreBoxRect, point)) ScoreBoxPressed();
  lastClick = point;
  if (gGameInProgress != 1) return 0;
  gSavedHiliteNumber = GetHiliteNumber();
  if (gSavedHiliteNumber != 0) SetHiliteNumber(0);
  if (gPullCardMode == 1)
    GamePullCardToTop(point);
  else
    GameHandleMouseDown(point);
  if (gSavedHiliteNumber != 0 && gTrackingMode == kTrackNothing) SetHiliteNumber(gSavedHiliteNumber);
  UpdateToolbarButtons(this);
  return 0;
}

void QELWindow::MouseDrag(WIBPoint point) {
  switch (gTrackingMode) {
    case kTrackCardDrag:
      GameTrackCardDrag(point);
      break;
    case kTrackCardsDrag:
      GameTrackCardsDrag(point);
      break;
    case kTrackButton:
      if (!TrackToolbarButton(point)) DebugPrintf("button is nil");
      break;
    case kTrackScoreBox:
      ScoreBoxTrack(point);
      break;
    default:
      break;
  }
}

void QELWindow::MouseUp(WIBPoint point, int16_t) {
  gReleasing = true;
  switch (gTrackingMode) {
    case kTrackCardDrag:
      GameEndCardDrag(point);
      break;
    case kTrackCardsDrag:
      GameEndCardsDrag(point);
      break;
    case kTrackButton:
      ReleaseToolbarButton();
      break;
    case kTrackScoreBox:
      ScoreBoxClicked();
      break;
    case kTrackGameDrag:
      GameDragEndHook();
      break;
    default:
      break;
  }
  gReleasing = false;
  EndTracking(this);
}

void QELWindow::DoDraw() {
  if (!CanDrawNow(this)) return;  // performed by the next expose, or replaced
  const WIBRect& dst = gDrawCommand.dst;
  GdkRectangle area = {dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top};
  HandleExposedArea(this, area);
  gdk_flush();
}

void QELWindow::SetSize(int16_t width, int16_t height) {
  if (width <= 0 && height <= 0) return;
  const int16_t code = ChooseWindowSize(width, height);
  if (code == gWindowSize) {
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    WIBWindow::SetSize(size.width, size.height);
  } else {
    ApplyWindowSize(code);
  }
}

void SetWindowSizeMetrics() {
  if (gWindowSize >= kFirstWindowSize && gWindowSize <= kLastWindowSize) {
    const WindowSizeInfo& size = kWindowSizes[gWindowSize - 1];
    gWindowWidth = size.width;
    gWindowHeight = size.height;
    gCardWidth = size.cardWidth;
    gCardHeight = size.cardHeight;
  }
  if (gMainWindow) gMainWindow->SetSize(gWindowWidth, gWindowHeight);
}

void ApplyWindowSize(int16_t code) {
  gWindowSize = code;
  SetWindowSizeMetrics();
}

void QELWindow::Close() {
  // No idle work may run on the table buffers once they are freed.
  if (gAppTimer) {
    g_source_remove(gAppTimer);
    gAppTimer = 0;
  }
  FreeOffViews();
  // The ticks that still come before the main loop ends must find no
  // buffer to draw into.
  gDrawCommand.view = nullptr;
  WIBPoint origin;
  GetGlobalOrigin(&origin);
  StorePrefsWindowOrigin(origin);
  if (gtk_main_level() > 0) gtk_main_quit();
  WIBWindow::Close();
}

void QELWindow::FocusIn() { PauseMusic(1); }

void QELWindow::FocusOut() {
  PlayClockStop();
  PauseMusic(0);
}

void QELWindow::TrackHover() {
  // Where the last pointer event left the pointer: the window hears of every
  // motion over the table, so the X server need not be asked every tick.
  // After the focus was lost the point is (-1, -1), outside the table.
  const WIBPoint point{gLastMousePoint.y, gLastMousePoint.x};
  if (!gGame) {
    SetNormalCursor();
    return;
  }
  if (InRect(frame, point) && point.v > 0) GameAdjustCursor(point);
}

// --- sizes -------------------------------------------------------------------

int16_t ChooseWindowSize(int16_t width, int16_t height) {
  int16_t best = kFirstWindowSize;
  int16_t bestDistance = INT16_MAX;
  for (int16_t code = kFirstWindowSize; code <= kLastWindowSize; ++code) {
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    const auto distance = static_cast<int16_t>(std::abs(size.width - width) + std::abs(size.height - height));
    if (distance < bestDistance) {
      best = code;
      bestDistance = distance;
    }
  }
  return best;
}

WIBPoint GetWindowSizeDims(int16_t code) {
  const WindowSizeInfo& size = kWindowSizes[code - 1];
  WIBPoint dims;
  dims.v = size.height;
  dims.h = size.width;
  return dims;
}

void LargestFittingWindowSize(const LongRect* screen, LongRect* out, int16_t* code) {
  const int32_t screenWidth = screen->right - screen->left;
  const int32_t screenHeight = screen->bottom - screen->top;
  int16_t found = kFirstWindowSize;
  for (int16_t candidate = kLastWindowSize; candidate >= 2; --candidate) {
    const WindowSizeInfo& size = kWindowSizes[candidate - 1];
    if (size.width <= screenWidth && size.height <= screenHeight) {
      found = candidate;
      break;
    }
  }
  const WindowSizeInfo& size = kWindowSizes[found - 1];
  *out = {0, 0, size.width, size.height};
  *code = found;
}

// --- creation, quitting, modifiers -----------------------------------------------

void CreateMainWindow() {
  gDrawCommand.mode = kNoDrawMode;
  gMainWindow = nullptr;
  auto* window = new QELWindow;
  gMainWindow = window;
  window->CreateWidget(0);
  if (gErrorCode != 0) return;

  GtkWidget* toplevel = window->window;
  window->vbox = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(toplevel), window->vbox);
  gtk_widget_show(window->vbox);

  window->eventBox = gtk_event_box_new();
  gtk_box_pack_end(GTK_BOX(window->vbox), window->eventBox, TRUE, TRUE, 0);
  gtk_widget_show(window->eventBox);
  gtk_widget_set_events(window->eventBox, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                              GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                              GDK_KEY_RELEASE_MASK);

  g_signal_connect(toplevel, "delete_event", G_CALLBACK(MainWindowDeleteEvent), nullptr);
  g_signal_connect(toplevel, "focus_in_event", G_CALLBACK(MainWindowFocusIn), nullptr);
  g_signal_connect(toplevel, "focus_out_event", G_CALLBACK(MainWindowFocusOut), nullptr);
  g_signal_connect(window->eventBox, "motion_notify_event", G_CALLBACK(MainWindowMotion), nullptr);
  g_signal_connect(window->eventBox, "grab-broken-event", G_CALLBACK(MainWindowGrabBroken), nullptr);
  g_signal_connect(window->eventBox, "grab-notify", G_CALLBACK(MainWindowGrabNotify), nullptr);

  // The table is copied straight from the off-screen buffers, so the drawing
  // area needs neither GTK's double buffer nor a background of its own.
  window->drawingArea = gtk_drawing_area_new();
  gtk_widget_set_double_buffered(window->drawingArea, FALSE);
  gtk_widget_set_app_paintable(window->drawingArea, TRUE);
  g_signal_connect(window->drawingArea, "expose_event", G_CALLBACK(MainWindowExpose), nullptr);

  gtk_widget_realize(toplevel);
  window->spareFlag = 0;
}

int16_t GetModifiers() {
  int16_t modifiers = 0;
  if (gShiftDown) modifiers |= 1;
  if (gControlDown) modifiers |= 2;
  if (gMenuKeyDown) modifiers |= 4;
  return modifiers;
}

namespace {
// A second request while the quit picture shows (or after) quits no more.
bool gQuitting = false;
}  // namespace

void QuitWithPicture() {
  if (gQuitting) return;
  gQuitting = true;
  ShowPicturePopup(kQuitPicture, kQuitTitleString, kQuitPictureTime);
  if (gMainWindow) gMainWindow->Close();
}

void QuitAtOnce() {
  if (gQuitting) return;
  gQuitting = true;
  if (gMainWindow) gMainWindow->Close();
  else if (gtk_main_level() > 0) gtk_main_quit();
}

// --- score box ---------------------------------------------------------------------

void ScoreBoxPressed() {
  if (gScoreBoxOption != 1) return;
  gTrackingMode = kTrackScoreBox;
  gScoreBoxPressed = 1;
  GameDrawScoreBox();
}

void ScoreBoxTrack(WIBPoint point) {
  const bool inside = InRect(gScoreBoxRect, point);
  if (inside && !gScoreBoxPressed) {
    gScoreBoxPressed = 1;
    GameDrawScoreBox();
  } else if (!inside && gScoreBoxPressed) {
    gScoreBoxPressed = 0;
    GameUpdateScore();
  }
}

void ScoreBoxClicked() {
  const bool stillPressed = gScoreBoxPressed;
  GameUpdateScore();
  if (stillPressed) ShowStatisticsOfCurrentGame();
}

// --- signal handlers ---------------------------------------------------------------

gboolean MainWindowDeleteEvent(GtkWidget* widget, GdkEvent*, gpointer) {
  // The window is never destroyed by the toolkit: closing hides it and ends
  // the main loop, and the program shuts down in its own order.
  if (gtk_grab_get_current() == widget) QuitWithPicture();
  return TRUE;
}

gboolean MainWindowFocusIn(GtkWidget*, GdkEventFocus*, gpointer) {
  if (gMainWindow) gMainWindow->FocusIn();
  return FALSE;
}

gboolean MainWindowFocusOut(GtkWidget*, GdkEventFocus*, gpointer) {
  gKeysDown.reset();  // releases elsewhere are not seen
  gLastMousePoint = {-1, -1};
  if (gMainWindow) gMainWindow->FocusOut();
  gControlDown = 0;
  gShiftDown = 0;
  gMenuKeyDown = 0;
  AppHandleKeyUp(gLastKey);
  gLastKey = ' ';
  return FALSE;
}

gboolean MainWindowKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
  if (!IsFreshPress(event->hardware_keycode)) return TRUE;
  switch (event->keyval) {
    case GDK_Control_L:
    case GDK_Control_R:
      gControlDown = 1;
      return TRUE;
    case GDK_Menu:
      gMenuKeyDown = 1;
      return TRUE;
    case GDK_Shift_L:
    case GDK_Shift_R:
      gShiftDown = 1;
      break;  // a Shift press is also passed on as a key
    default:
      break;
  }
  gLastKey = static_cast<uint8_t>(event->keyval & 0xFF);
  AppHandleKey(gLastKey, GetModifiers());
  return TRUE;
}

gboolean MainWindowKeyRelease(GtkWidget*, GdkEventKey* event, gpointer) {
  gKeysDown.reset(event->hardware_keycode & 0xFF);
  switch (event->keyval) {
    case GDK_Shift_L:
    case GDK_Shift_R:
      gShiftDown = 0;
      return TRUE;
    case GDK_Menu:
      gMenuKeyDown = 0;
      return TRUE;
    case GDK_Control_L:
    case GDK_Control_R:
      gControlDown = 0;
      return TRUE;
    default:
      break;
  }
  gLastKey = ' ';
  AppHandleKeyUp(static_cast<uint8_t>(event->keyval & 0xFF));
  return TRUE;
}

gboolean MainWindowButtonPress(GtkWidget*, GdkEventButton* event, gpointer) {
  // A double or triple click repeats a press that was already delivered.
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  if (DragInProgress()) return FALSE;  // another button while a card is carried
  const WIBPoint point = MakePoint(event->x, event->y);
  NoteMousePoint(point);
  gLastMouseTime = event->time;
  if (gMainWindow) gMainWindow->MouseDown(point);
  if (DragInProgress()) gDragButton = event->button;
  return FALSE;
}

gboolean MainWindowButtonRelease(GtkWidget*, GdkEventButton* event, gpointer) {
  // Only the button that took the card drops it.
  if (DragInProgress() && gDragButton != 0 && event->button != gDragButton) return FALSE;
  gDragButton = 0;
  gMouseButtonDown = 0;
  const WIBPoint point = MakePoint(event->x, event->y);
  gLastMouseTime = event->time;
  if (gMainWindow) gMainWindow->MouseUp(point, GetModifiers());
  return FALSE;
}

gboolean MainWindowMotion(GtkWidget*, GdkEventMotion* event, gpointer) {
  WIBPoint point = MakePoint(event->x, event->y);
  guint state = event->state;
  if (event->is_hint) {
    gint x = 0, y = 0;
    GdkModifierType queried = static_cast<GdkModifierType>(0);
    gdk_window_get_pointer(event->window, &x, &y, &queried);
    point.h = static_cast<int16_t>(x);
    point.v = static_cast<int16_t>(y);
    state = queried;
  }
  NoteMousePoint(point);
  gLastMouseTime = event->time;
  if ((state & GDK_BUTTON1_MASK) && gMainWindow) gMainWindow->MouseDrag(point);
  return TRUE;
}

gboolean MainWindowGrabBroken(GtkWidget*, GdkEventGrabBroken* event, gpointer) {
  if (!event->keyboard) EndDragWithoutRelease();
  return FALSE;
}

void MainWindowGrabNotify(GtkWidget*, gboolean wasGrabbed, gpointer) {
  // Shadowed by another widget's grab: a menu or a dialog.
  if (!wasGrabbed) EndDragWithoutRelease();
}

gboolean MainWindowExpose(GtkWidget* widget, GdkEventExpose* event, gpointer) {
  QELWindow* window = gMainWindow;
  if (!window) return FALSE;
  if (gFirstExpose) {
    gFirstExpose = 0;
    ForgetUnshownPart();
    window->drawable = widget->window;
    window->gc = gdk_gc_new(window->window->window);
    g_idle_add(StartEventHandling, nullptr);
  }
  HandleExposedArea(window, event->area);
  return FALSE;
}
