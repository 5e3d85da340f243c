// The program's main window: a toplevel window with the menu bar above a
// drawing area that shows the card table.  It turns the toolkit's events into
// calls on the application object and the current game, performs the draw
// commands addressed to it by copying from the table buffers, keeps the mouse
// tracking mode, and fixes the seven window sizes.
//
// Constructing a QELWindow touches no GDK, so a test can derive a recording
// window from it (overriding DoDraw) and run the engine without a display.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "engine/MainWindowServices.h"
#include "framework/WIBRect.h"

// Builds the window object and its widgets and makes it gMainWindow.
void CreateMainWindow();
// Held modifiers: 1 Shift, 2 Control, 4 the Menu key.
int16_t GetModifiers();
// Shows the quit picture, then closes the main window.
void QuitWithPicture();
// Quits the same way without the picture (the program is asked to end).
void QuitAtOnce();

// Toolbar buttons, each given the window: pictures and places, all hidden;
// hide all; show the give-up button that fits the deal and the help button.
void InitToolbarButtons(QELWindow* window);
void HideToolbarButtons(QELWindow* window);
void UpdateToolbarButtons(QELWindow* window);

// The score box as a button (only while the score-box option is on).
void ScoreBoxPressed();
void ScoreBoxTrack(WIBPoint point);
void ScoreBoxClicked();

// Signal handlers.
gboolean MainWindowDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer data);
gboolean MainWindowFocusIn(GtkWidget* widget, GdkEventFocus* event, gpointer data);
gboolean MainWindowFocusOut(GtkWidget* widget, GdkEventFocus* event, gpointer data);
gboolean MainWindowKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean MainWindowKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean MainWindowButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean MainWindowButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean MainWindowMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data);
gboolean MainWindowExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data);
// The table loses the pointer, and with it the coming release: its grab is
// broken, or a menu or dialog takes the pointer.  A card carried then is
// dropped as on a pile that refuses it.
gboolean MainWindowGrabBroken(GtkWidget* widget, GdkEventGrabBroken* event, gpointer data);
void MainWindowGrabNotify(GtkWidget* widget, gboolean wasGrabbed, gpointer data);
