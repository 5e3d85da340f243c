/*
 * Picks the GDK window and colormap that server-side resources are made for: the realised main
 * widget's window, else the root window, else null without a display.
 */
#include "framework/Toplevel.h"

GtkWidget* gToplevelWidget = nullptr;

GdkWindow* GetReferenceWindow() {
  if (gToplevelWidget && gToplevelWidget->window) return gToplevelWidget->window;
  if (!gdk_display_get_default()) return nullptr;
  return gdk_get_default_root_window();
}

GdkColormap* GetReferenceColormap() {
  GdkWindow* window = GetReferenceWindow();
  if (!window) return nullptr;
  GdkColormap* colormap = gdk_drawable_get_colormap(window);
  return colormap ? colormap : gdk_screen_get_system_colormap(gdk_drawable_get_screen(window));
}
