// The main window's widgets as the reference for server-side resources.
//
// Region bitmaps are made on the GDK window of gToplevelWidget; pixmaps,
// colours and cursors on the window of the framework's window object.  In
// this program both are the main window.  Until that window is realised the
// screen's root window stands in (same screen, same default visual), so
// nothing here dereferences a missing window.
#pragma once

#include <gtk/gtk.h>

// The main window's top-level widget; null until start-up sets it.
extern GtkWidget* gToplevelWidget;

// The GDK window that bitmaps, pixmaps and colours are made for: that of
// gToplevelWidget when it is realised, else the default root window, else
// null when no display is open.
GdkWindow* GetReferenceWindow();

// The colormap of GetReferenceWindow(), or null when no display is open.
GdkColormap* GetReferenceColormap();
