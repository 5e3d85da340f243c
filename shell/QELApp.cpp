/*
 * Handles the application's keys and its idle tick. The window's key callbacks, AppHandleKey and
 * AppHandleKeyUp, reach the QELApp held in gApp. HandleKey sends keys typed with the Menu key to
 * the base class and all other keys to DoKey. DoKey turns Backspace and Space into undo and stock
 * clicks, and sets the card highlight in gHiliteList from other keys. A highlight set by a key is
 * cleared when that same key is released. Idle runs only while nothing is tracked, and refreshes
 * hover, highlights, timer, music and, during a deal, the win check.
 */
#include "shell/QELApp.h"

#include <gtk/gtk.h>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/CUndoManager.h"
#include "engine/Dragging.h"
#include "engine/NewGame.h"
#include "framework/SystemServices.h"
#include "shell/Players.h"
#include "shell/QELStartup.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/MusicDialog.h"

// Last: Xlib's macros (FocusIn, FocusOut) clash with the window's members.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

enum : uint8_t { kBackspaceKey = 8, kSpaceKey = 32 };
enum : int16_t { kMenuKeyBit = 4 };

// Iconifies the main window through Xlib on its display's default screen, and does nothing while
// the main window or its GDK window does not exist yet. XFlush sends the request at once rather
// than at the next flush.
void IconifyMainWindow() {
  if (!gMainWindow || !gMainWindow->window || !gMainWindow->window->window) return;
  GdkWindow* toplevel = gMainWindow->window->window;
  Display* display = GDK_WINDOW_XDISPLAY(toplevel);
  XIconifyWindow(display, GDK_WINDOW_XID(toplevel), DefaultScreen(display));
  XFlush(display);
}

}  // namespace

QELApp::QELApp() = default;

QELApp::~QELApp() = default;

int QELApp::Startup() {
  startFolder.SetToWorkingDirectory();
  CreateMainWindow();
  InitApplication();
  return 0;
}

// --------------------------------------------------------------- keys

int16_t QELApp::HandleKey(uint8_t key, int16_t modifiers) {
  // gGameTimer.Start is called for every key, whatever the key then does.
  gGameTimer.Start();
  if (modifiers & kMenuKeyBit) return ForwardKey(key, modifiers);
  return DoKey(key, modifiers);
}

int16_t QELApp::ForwardKey(uint8_t key, int16_t modifiers) { return WIBApp::HandleKey(key, modifiers); }

int16_t QELApp::DoKey(uint8_t key, int16_t) {
  // While a card is carried, keys that would change the table wait: the
  // drop must find the table as the drag took it.
  const bool dragging = DragInProgress();
  if (key == kBackspaceKey) {
    if (!dragging) DoUndoKey();
    return 1;
  }
  if (key == kSpaceKey) {
    if (!dragging) DoSpaceKey();
    return 1;
  }
  // Keys other than Backspace and Space need a game. Without one they are swallowed with the same
  // answer of 1.
  if (!gGame) return 1;
  // With Control held, only z does anything (it iconifies). No Control combination reaches the
  // highlight code below.
  if (gControlDown) {
    if (key == 'z') IconifyMainWindow();
    return 1;
  }
  if (key == 'm') {
    PlayNextSong();
    return 1;
  }
  if (dragging) return 1;
  // A key that maps to a nonzero number is remembered with that number, so HandleKeyUp clears the
  // highlight when this key is released. An unmapped key with Shift held shows the playable cards
  // instead.
  const int16_t number = CCardList::KeyToHiliteNumber(key);
  if (number != 0) {
    gHiliteList.SetKey(key);
    gHiliteList.SetHiliteNumber(number);
  } else if (gShiftDown) {
    gHiliteList.SetHiliteNumber(kHilitePlayable);
  }
  return 1;
}

void QELApp::DoUndoKey() {
  if (gCanUndo != 1) return;
  int16_t kept = 0;
  // The highlight is cleared before the undo redraws the table and is put back afterwards with the
  // same number.
  if (gHiliteList.HasEntries()) {
    kept = gHiliteList.GetHiliteNumber();
    gHiliteList.SetHiliteNumber(0);
  }
  gUndoManager.Undo();
  // Clearing the number emptied the list: the remembered number alone says
  // a highlight was showing.
  if (kept != 0) gHiliteList.SetHiliteNumber(kept);
}

void QELApp::DoSpaceKey() {
  if (!gGame) return;
  // Same clear-and-restore pattern as DoUndoKey around the stock click. The toolbar is then
  // refreshed to match the table after the click.
  const int16_t kept = gHiliteList.GetHiliteNumber();
  if (kept != 0) gHiliteList.SetHiliteNumber(0);
  gGame->ClickStock(1);
  if (kept != 0) gHiliteList.SetHiliteNumber(kept);
  if (gMainWindow) UpdateToolbarButtons(gMainWindow);
}

void QELApp::HandleKeyUp(uint8_t key) {
  // Only the key that set the highlight clears it. The key is reset to ' ', which stands for no
  // key held.
  if (gHiliteList.GetHiliteNumber() == 0 || !gGame) return;
  if (key != gHiliteList.GetKey()) return;
  gHiliteList.SetKey(' ');
  gHiliteList.SetHiliteNumber(0);
}

void QELApp::UpdateShiftHilite() {
  if (!gGame) return;
  // Shift XOR the invert option. For example, Shift held with the option on gives true != true,
  // which is false, so the highlight is hidden.
  const bool show = (IsKeyDown(kShiftKeyCode) != 0) != (gInvertShiftHilite != 0);
  // When hiding, only the playable highlight is cleared; a number set by a key stays.
  if (show)
    gHiliteList.SetHiliteNumber(kHilitePlayable);
  else if (gHiliteList.GetHiliteNumber() == kHilitePlayable)
    gHiliteList.SetHiliteNumber(0);
}

// --------------------------------------------------------------- the tick

void QELApp::Idle() {
  // While anything is being tracked, the whole tick is skipped.
  if (gTrackingMode != kTrackNothing) return;
  if (gMainWindow) gMainWindow->TrackHover();
  gHiliteList.ReleaseKey();
  UpdateShiftHilite();
  gGameTimer.Idle();
  if (!gMusicDialogOpen) MusicTick();
  // The win check and the toolbar refresh run only while gGameInProgress is exactly 1.
  if (gGameInProgress == 1) {
    CheckForWin();
    if (gMainWindow) UpdateToolbarButtons(gMainWindow);
  }
}

// --------------------------------------------------------------- the window's key handlers

void AppHandleKey(uint8_t key, int16_t modifiers) {
  // Keys are dropped when gApp is null or is not a QELApp.
  if (auto* app = dynamic_cast<QELApp*>(gApp)) app->HandleKey(key, modifiers);
}

void AppHandleKeyUp(uint8_t key) {
  if (auto* app = dynamic_cast<QELApp*>(gApp)) app->HandleKeyUp(key);
}
