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
// on, and saves what it would save), and before the main loop runs (the
// start-up) there is nothing to quit yet.
gboolean QuitWhenBackInTheMainLoop(gpointer) {
  const guint level = gtk_main_level();
  if (level > 1) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
  }
  if (level == 0) return G_SOURCE_CONTINUE;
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
