#include "shell/QELStartup.h"

#include <SDL/SDL.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViewCreation.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/StringResources.h"
#include "framework/Toplevel.h"
#include "framework/WIBCursor.h"
#include "platform/tarn.h"
#include "shell/PlayerRecord.h"
#include "shell/QELWindow.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

namespace {

enum : int32_t { kWindowTitleString = 102, kWindowIconPicture = 700 };
enum : int16_t { kBlack = 4 };

WIBRect TableBounds() { return WIBRect{0, 0, gWindowHeight, gWindowWidth}; }

// Paints the table buffer black and addresses the copy of the whole table to
// the main window (performed by the first expose while the window is hidden).
void PaintTableBlack() {
  if (!gOffscreen1) return;
  DrawCommand& command = gDrawCommand;
  const DrawColor& black = gDrawColors[kBlack];
  gOffscreen1->SetForeColor(black.red, black.green, black.blue);
  command.src = TableBounds();
  command.dst = TableBounds();
  command.mode = kPaintRect;
  gOffscreen1->Update();
  command.mode = kCopyOffscreen1;
  gMainWindow->Update();
}

// The table is copied over the whole drawing area, so X need not clear it
// first (that would flash before every copy).
void DropBackground(GtkWidget* widget, gpointer) { gdk_window_set_back_pixmap(widget->window, nullptr, FALSE); }

// Opens SDL's CD-ROM part unless the CD is switched off; SDL is shut down at
// exit in every case.
void StartSDL() {
  if (!tarn_getconfigbool("nocdrom") && SDL_Init(SDL_INIT_CDROM) < 0) {
    fprintf(stderr, "Couldn't init SDL: %s\n", SDL_GetError());
    exit(-1);
  }
  atexit(SDL_Quit);
}

void SetStartupWindowTitle() {
  const char* title = nullptr;
  if (GetIndString(kWindowTitleString, &title)) gMainWindow->SetTitle(title);
}

}  // namespace

void SetWindowIcon() {
  GtkWidget* toplevel = gMainWindow->window;
  GdkPixmap* pixmap = nullptr;
  GdkBitmap* mask = nullptr;
  LoadPixmapResourceMasked(toplevel, kWindowIconPicture, &pixmap, &mask);
  if (pixmap && mask) {
    gtk_widget_realize(toplevel);
    gdk_window_set_icon(toplevel->window, nullptr, pixmap, mask);
  } else {
    printf("Failed to load icon.\n");
  }
  if (pixmap) g_object_unref(pixmap);
  if (mask) g_object_unref(mask);
}

void StartupMainWindow() {
  CreateMainWindow();
  InitApplication();
}

void InitApplication() {
  QELWindow* window = gMainWindow;
  RandomizeSeed();
  gOffscreenDepth = 8;
  InitDrawColors();
  gScoreBoxRect = WIBRect{0, 0, 0, 0};
  gGame = nullptr;
  StartSDL();
  FindGameCD();
  LoadPrefs();
  InitBackgroundCatalogue();
  StartSound();
  gCardCornerRadius = 8;
  SetWindowSizeMetrics();

  WIBPoint origin;
  GetPrefsWindowOrigin(&origin);
  window->MoveTo(origin.h, origin.v);

  g_signal_connect_after(window->drawingArea, "realize", G_CALLBACK(DropBackground), nullptr);
  gtk_container_add(GTK_CONTAINER(window->eventBox), window->drawingArea);
  SetStartupWindowTitle();
  gtk_widget_show(window->drawingArea);
  gToplevelWidget = gtk_widget_get_toplevel(window->window);

  gOffscreenRegion.Set(TableBounds());
  // The window is not shown yet: this stays pending until replaced below.
  gDrawCommand.mode = kSetOffscreenClip;
  window->Update();

  BuildMenuBar();
  AllocateOffViews();
  ShowSplash();
  SetWindowIcon();
  PaintTableBlack();
  InitCursors();
  MusicInit();
  SetUpPlayers();
  ChooseFirstSong();
  DestroySplashWindow();
  // The players' settings may have brought a saved deal of another type.
  CheckCurrentGameItem();
  UpdateMenuChecks();
  HideToolbarButtons(window);

  const int16_t hilite = GetHiliteNumber();
  if (hilite != 0) SetHiliteNumber(0);
  MakeCardMaskRegion();
  MarkRandomBackgroundChosen();
  RedrawTable();
  // The copy left pending here is what the first expose performs.
  PaintTableBlack();
  if (hilite != 0) SetHiliteNumber(hilite);

  PlaceToolbarButtons();
  SetWatchCursor();
  window->Show();
  InitToolbarButtons(window);
}

gboolean StartEventHandling(gpointer) {
  QELWindow* window = gMainWindow;
  gDrawCommand.variant = kNormalVariant;
  gGameInProgress = 0;
  StartFirstGame();

  g_signal_connect(window->window, "key_press_event", G_CALLBACK(MainWindowKeyPress), nullptr);
  g_signal_connect(window->window, "key_release_event", G_CALLBACK(MainWindowKeyRelease), nullptr);
  g_signal_connect(window->eventBox, "button_press_event", G_CALLBACK(MainWindowButtonPress), nullptr);
  g_signal_connect(window->eventBox, "button_release_event", G_CALLBACK(MainWindowButtonRelease),
                   nullptr);
  gtk_grab_add(window->window);
  return FALSE;
}
