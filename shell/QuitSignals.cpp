#include "shell/QuitSignals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>

#include "shell/QELWindow.h"

namespace {

const guint kCheckMilliseconds = 50;
bool gQuitRequested = false;
// The loop level of the main loop proper once the start-up is through; 0
// before, while the start-up's dialogs run loops of their own.
guint gMainLevel = 0;

// Waits until nothing stands between the main loop and the quit: each
// dialog or pop-up open ends as if cancelled (the code that opened it goes
// on, and saves what it would save).  The quit itself waits for the main
// loop proper: not the start-up, nor the events a handler works off before
// it returns (a dialog's end handles those).
gboolean QuitWhenBackInTheMainLoop(gpointer) {
  const guint level = gtk_main_level();
  if (gMainLevel == 0 ? level > 0 : level > gMainLevel) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
  }
  if (gMainLevel == 0 || level < gMainLevel || g_main_depth() > 1) return G_SOURCE_CONTINUE;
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

void StartupIsThrough() { gMainLevel = gtk_main_level() + 1; }

bool QuitRequested() { return gQuitRequested; }
