#include "shell/QuitSignals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>

#include "shell/QELWindow.h"

namespace {

const guint kCheckMilliseconds = 50;
bool gQuitRequested = false;

// Waits until nothing stands between the main loop and the quit: each
// dialog or pop-up open ends as if cancelled (the code that opened it goes
// on, and saves what it would save).  The quit itself waits for the main
// loop proper: not the start-up (no main loop yet), nor the events a
// handler works off before it returns (a dialog's end handles those).
gboolean QuitWhenBackInTheMainLoop(gpointer) {
  if (gtk_main_level() > 1) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
  }
  if (gtk_main_level() == 0 || g_main_depth() > 1) return G_SOURCE_CONTINUE;
  QuitAtOnce();
  return G_SOURCE_REMOVE;
}

gboolean OnQuitSignal(gpointer) {
  if (!gQuitRequested) {
    gQuitRequested = true;
    g_timeout_add(kCheckMilliseconds, QuitWhenBackInTheMainLoop, nullptr);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void InstallQuitSignals() {
  g_unix_signal_add(SIGTERM, OnQuitSignal, nullptr);
  g_unix_signal_add(SIGINT, OnQuitSignal, nullptr);
}

bool QuitRequested() { return gQuitRequested; }
