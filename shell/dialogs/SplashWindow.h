// The splash window shown while the program starts: the title picture in a
// window that cannot be closed, drawn once on the screen before start-up goes
// on.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

struct SplashObject {
  int32_t waiting;     // 1 until the splash has been drawn once on the screen
  GdkPixmap* pixmap;   // the splash picture; owned
  GtkWidget* window;   // the splash window; null when there is none
};

// The splash object while start-up runs; null otherwise.
extern SplashObject* gSplashWindow;

// Shows the splash window and returns once it has been drawn on the screen,
// or after five seconds when the window does not show (nothing when the
// picture cannot be loaded).
void SplashWindow(SplashObject* splash);
gboolean SplashExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data);
gboolean SplashDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer data);
// Destroys the window; bit 0 of flags also frees the object.
void DestroySplash(SplashObject* splash, int32_t flags);
