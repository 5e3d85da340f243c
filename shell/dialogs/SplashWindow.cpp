#include "shell/dialogs/SplashWindow.h"

#include "framework/StringResources.h"
#include "shell/WindowOperations.h"
#include "shell/dialogs/DialogKit.h"

SplashObject* gSplashWindow = nullptr;

namespace {

enum : int32_t { kSplashPicture = 32100, kProgramTitleString = 102 };
enum : int { kSplashWidth = 640, kSplashHeight = 480 };
// A window manager may keep the window from the screen (on another desktop,
// say): start-up waits at most this long for the drawing.
enum : guint { kLongestWaitMs = 5000 };

// Object data on the splash window, set once the X server shows the window.
// The toolkit may draw into it before that: under a window manager the
// window waits, unseen, for its frame, and what was drawn is lost.
const char kOnScreenKey[] = "onscreen";

gboolean SplashVisibility(GtkWidget* window, GdkEventVisibility* event, gpointer data) {
  if (event->state == GDK_VISIBILITY_FULLY_OBSCURED) {
    // Covered whole: no drawing would be seen, so start-up need not wait.
    static_cast<SplashObject*>(data)->waiting = 0;
  } else {
    // Drawn again now that it shows: an expose handled before this event
    // may have gone to the hidden window.
    g_object_set_data(G_OBJECT(window), kOnScreenKey, GINT_TO_POINTER(1));
    gtk_widget_queue_draw(window);
  }
  return FALSE;
}

gboolean SplashWaitOver(gpointer data) {
  static_cast<SplashObject*>(data)->waiting = 0;
  return FALSE;
}

}  // namespace

void SplashWindow(SplashObject* splash) {
  splash->waiting = 1;
  splash->window = nullptr;
  splash->pixmap = LoadPixmapResource(nullptr, kSplashPicture);
  if (!splash->pixmap) {
    g_print("Failed to load splash screen.\n");
    return;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  splash->window = window;
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  const char* title = nullptr;
  if (GetIndString(kProgramTitleString, &title) && title) gtk_window_set_title(GTK_WINDOW(window), title);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, kSplashWidth, kSplashHeight);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_show(area);
  g_signal_connect(area, "expose_event", G_CALLBACK(SplashExpose), splash);
  g_signal_connect(window, "delete_event", G_CALLBACK(SplashDeleteEvent), splash);
  gtk_widget_add_events(window, GDK_VISIBILITY_NOTIFY_MASK);
  g_signal_connect(window, "visibility_notify_event", G_CALLBACK(SplashVisibility), splash);
  gtk_widget_show(window);
  const guint timer = g_timeout_add(kLongestWaitMs, SplashWaitOver, splash);
  while (splash->waiting) gtk_main_iteration();
  if (g_main_context_find_source_by_id(nullptr, timer)) g_source_remove(timer);
}

gboolean SplashExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
  auto* splash = static_cast<SplashObject*>(data);
  const GdkRectangle& area = event->area;
  gdk_draw_drawable(widget->window, widget->style->fg_gc[GTK_WIDGET_STATE(widget)], splash->pixmap, area.x,
                    area.y, area.x, area.y, area.width, area.height);
  // Only a drawing made while the window shows ends the wait.
  if (g_object_get_data(G_OBJECT(gtk_widget_get_toplevel(widget)), kOnScreenKey)) splash->waiting = 0;
  return FALSE;
}

gboolean SplashDeleteEvent(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

void DestroySplash(SplashObject* splash, int32_t flags) {
  if (!splash) return;
  if (splash->window) {
    gtk_widget_destroy(splash->window);
    splash->window = nullptr;
  }
  if (flags & 1) {
    if (splash->pixmap) g_object_unref(splash->pixmap);
    delete splash;
  }
}

// --- start-up ---------------------------------------------------------------------

void ShowSplash() {
  gSplashWindow = new SplashObject{1, nullptr, nullptr};
  SplashWindow(gSplashWindow);
}

void DestroySplashWindow() {
  DestroySplash(gSplashWindow, 3);
  gSplashWindow = nullptr;
}
